/*
 * Holds the canvas cursors as 16 by 16 character pictures and hands them out by number. Each
 * picture starts with its hot spot, x then y, counted from 0 at the top left, followed by its rows
 * from top to bottom. DisegnoDelCursore is the one way in: it maps a number to a constant object
 * of this file, and callers share that object instead of receiving a copy. When a drawing is moved
 * within its grid, its hot spot has to move by the same amount, since nothing derives one from the
 * other.
 */
#include "editor/cursori_canvas.h"

namespace vardo {

namespace {

// Four arrows meeting in the middle. The figure spans 15 columns and 15 rows, leaving the last of
// each blank, because an odd span has a true central pixel: 7, with seven on either side. There
// are no white pixels, so the canvas shows between the arrows.
const DisegnoCursore kPan{7,
                          7,
                          {
                              "       #        ",
                              "      ###       ",
                              "     #####      ",
                              "       #        ",
                              "       #        ",
                              "  #    #    #   ",
                              " ##    #    ##  ",
                              "############### ",
                              " ##    #    ##  ",
                              "  #    #    #   ",
                              "       #        ",
                              "       #        ",
                              "     #####      ",
                              "      ###       ",
                              "       #        ",
                              "                ",
                          }};

// A lens with a plus sign and a handle towards the lower right. The hot spot is the centre of the
// lens, which covers 0 to 10 both ways, and not the centre of the grid: 5, 5 is the middle of the
// plus. The dots paint the glass white, so the sign stays readable over dark drawing.
const DisegnoCursore kZoomFinestra{5,
                                   5,
                                   {
                                       "   #####        ",
                                       "  #.....#       ",
                                       " #.......#      ",
                                       "#.........#     ",
                                       "#....#....#     ",
                                       "#...###...#     ",
                                       "#....#....#     ",
                                       "#.........#     ",
                                       " #.......#      ",
                                       "  #.....##      ",
                                       "   ########     ",
                                       "         ###    ",
                                       "          ###   ",
                                       "           ###  ",
                                       "            ### ",
                                       "             ## ",
                                   }};

// The same lens, handle and hot spot as the window zoom, with a two-headed vertical arrow in the
// glass instead of the plus. Keeping the outlines equal means the aimed point stays put when one
// cursor replaces the other. The arrow heads lie in rows 1 to 3 and 7 to 9, evenly about row 5.
const DisegnoCursore kZoomDinamico{5,
                                   5,
                                   {
                                       "   #####        ",
                                       "  #..#..#       ",
                                       " #..###..#      ",
                                       "#..#####..#     ",
                                       "#....#....#     ",
                                       "#....#....#     ",
                                       "#....#....#     ",
                                       "#..#####..#     ",
                                       " #..###..#      ",
                                       "  #..#..##      ",
                                       "   ########     ",
                                       "         ###    ",
                                       "          ###   ",
                                       "           ###  ",
                                       "            ### ",
                                       "             ## ",
                                   }};

// A square box with four lines running outwards from its sides. The hot spot at 7, 7 is a lone
// black pixel in a white field of 7 by 7, so the exact point stands out, while the white hides the
// drawing just around it.
const DisegnoCursore kVertice{7,
                              7,
                              {
                                  "       #        ",
                                  "       #        ",
                                  "       #        ",
                                  "   #########    ",
                                  "   #.......#    ",
                                  "   #.......#    ",
                                  "   #.......#    ",
                                  "####...#...#### ",
                                  "   #.......#    ",
                                  "   #.......#    ",
                                  "   #.......#    ",
                                  "   #########    ",
                                  "       #        ",
                                  "       #        ",
                                  "       #        ",
                                  "                ",
                              }};

// A small cross at the upper left with the letters FS beside its lower arm. The pixel at the hot
// spot, 4, 4, is a blank, so the cross is open in the middle and the point aimed at shows through.
// The letters stay to the right of and below that point, clear of it.
const DisegnoCursore kFattoreSicurezza{4,
                                       4,
                                       {
                                           "    #           ",
                                           "    #           ",
                                           "    #           ",
                                           "    #           ",
                                           "#### ####       ",
                                           "    #           ",
                                           "    #           ",
                                           "    #  #### ### ",
                                           "    #  #   #    ",
                                           "       ### ###  ",
                                           "       #      # ",
                                           "       #   ###  ",
                                           "                ",
                                           "                ",
                                           "                ",
                                           "                ",
                                       }};

// The open cross again, with the hot spot at 4, 4, and a pointed upright shape at the lower right.
// Its dots make the body white inside a black outline. The lower arm has three pixels against four
// in the others, and the shape begins at column 10, which leaves a gap between the two.
const DisegnoCursore kPalo{4,
                           4,
                           {
                               "    #           ",
                               "    #           ",
                               "    #           ",
                               "    #           ",
                               "#### ####       ",
                               "    #           ",
                               "    #     ###   ",
                               "    #     #.#   ",
                               "          #.#   ",
                               "          #.#   ",
                               "          #.#   ",
                               "          #.#   ",
                               "          #.#   ",
                               "           #    ",
                               "                ",
                               "                ",
                           }};

// The open cross with a solid bar slanting down to the right, away from the hot spot at 4, 4. The
// bar begins at column 7, row 6, so the four arms and the open centre remain distinct from it.
const DisegnoCursore kTirante{4,
                              4,
                              {
                                  "    #           ",
                                  "    #           ",
                                  "    #           ",
                                  "    #           ",
                                  "#### ####       ",
                                  "    #           ",
                                  "    #  ##       ",
                                  "    #  ###      ",
                                  "        ###     ",
                                  "         ###    ",
                                  "          ###   ",
                                  "           ###  ",
                                  "            ### ",
                                  "             ## ",
                                  "                ",
                                  "                ",
                              }};

}  // namespace

// The pointer refers to an object that lives as long as the program: callers must not delete it
// and may keep it. The pictures hold vectors and strings, which are built during start-up, so a
// static initializer in another source file must not rely on them being ready.
const DisegnoCursore* DisegnoDelCursore(int immagine) {
  switch (immagine) {
    case kCursorePan:
      return &kPan;
    case kCursoreZoomFinestra:
      return &kZoomFinestra;
    case kCursoreZoomDinamico:
      return &kZoomDinamico;
    case kCursoreVertice:
      return &kVertice;
    case kCursoreFattoreSicurezza:
      return &kFattoreSicurezza;
    case kCursorePalo:
      return &kPalo;
    case kCursoreTirante:
      return &kTirante;
    // The numbers have gaps, so 2 or 6, like any value outside the list, ends here; callers have
    // to test for null before reading the rows.
    default:
      return nullptr;
  }
}

}  // namespace vardo
