#pragma once
// A survey of points (x, y, elevation) read from a text file, and the section traced across its
// triangles: the file lines, the columns the user names, the points, the crossings of a straight
// line with the triangle edges and the elevation profile along it. No Qt here; the window that
// shows them is frm_section.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/record_sottosistemi.h"

namespace vardo {

// The fields a line is cut into, and the field numbers the user may name.
inline constexpr int kCampiMassimiRilievo = 100;

// The text of a survey file as lines: UTF-8 when valid, otherwise Windows-1252; "\r\n", "\n" and
// "\r" all end a line, and every tab becomes ",".
std::vector<std::string> RigheRilievo(std::string_view contenuto);
// Reads the file into righe; false (righe untouched) when it cannot be read.
bool LeggiFileRilievo(const std::filesystem::path& percorso, std::vector<std::string>& righe);

// Whether the chosen name asks for the preset extraction (first row 1, fields 1, 2, 3, ";"):
// the name ends in "gtm" in lower case.
bool PresetGtm(std::string_view nomeFile);

// The separator of the combo's item (0-based): ":" 1, ";" 2, " " 3, a tab 4, "," otherwise.
std::string SeparatoreRilievo(int voce);

// The line cut at each occurrence of the separator; two separators in a row give an empty field.
// At most kCampiMassimiRilievo fields: the rest of the line is dropped.
std::vector<std::string> CampiRiga(std::string_view riga, std::string_view separatore);

struct ColonneRilievo {
  std::vector<std::string> X;
  std::vector<std::string> Y;
  std::vector<std::string> Z;
};

// The fields numbered campoX, campoY, campoZ (1-based) of lines primaRiga.. (1-based; 0 reads
// from the first line). A field number beyond the line's fields, 0 or outside 0..100 gives an
// empty item.
ColonneRilievo EstraiColonne(const std::vector<std::string>& righe, std::string_view separatore,
                             long primaRiga, long campoX, long campoY, long campoZ);

enum class EsitoPunti { Costruiti, NumeroProgressivo };

// punti gets slots 0..n (slot 0 empty), each coordinate read through ValoreNumerico (text that is
// no number gives 0). When every point's x equals its own number 1, 2, 3, ... the first column
// was a running number: the points are built all the same and NumeroProgressivo is returned.
EsitoPunti CostruisciPunti(const ColonneRilievo& colonne, std::vector<RecordPuntoCurva>& punti);

struct EstensioneRilievo {
  float XMin = 1e30f;
  float XMax = -1e30f;
  float YMin = 1e30f;
  float YMax = -1e30f;
  float ZMin = 1e30f;
  float ZMax = -1e30f;
};
EstensioneRilievo Estensione(const std::vector<RecordPuntoCurva>& punti);

// The crossing of the edge A-B (3-D) with the segment C-D (in plan). Both parameters count from
// 0 to 1 inclusive, within a small tolerance, so a line through a vertex or an edge end keeps it;
// parallel lines never cross. The elevation is interpolated along the edge.
void Inters(double ax, double ay, double az, double bx, double by, double bz, double cx, double cy,
            double dx, double dy, double& px, double& py, double& pz, bool& trovato);

// The crossings (slots 1..n, slot 0 empty) of the segment from the start to the end point with
// the edges of triangoli (entries 1..T), tried in list order, edges 1-2, 2-3, 3-1. A crossing
// closer than 0.5 in x, in y and in z to one already kept is dropped.
void Sezioni(double xFine, double yFine, double xInizio, double yInizio,
             const std::vector<RecordTriangoloCurve>& triangoli,
             std::vector<RecordPuntoCurva>& incroci);

struct PuntoProfilo {
  double Distanza = 0.0;
  double Z = 0.0;
};

// The crossings 1..n as (distance from the start point, z), sorted by distance and shifted so
// that the first starts at 0. Slot 0 stays empty; with n = 0 the profile holds slot 0 alone.
void ProfiloSezione(double xInizio, double yInizio, long n,
                    const std::vector<RecordPuntoCurva>& incroci,
                    std::vector<PuntoProfilo>& profilo);

struct LimitiProfilo {
  double DistanzaMax = -100.0;
  double DistanzaMin = 100.0;
  double QuotaMax = -100.0;
  double QuotaMin = 100.0;
};

// The window the profile picture is fitted to. The bounds start at -100/100, take in every point,
// then the lowest elevation loses 30 % of itself and the highest gains 30 % of the new lowest.
// An axis whose bounds so found leave out a point, or span nothing, takes the data range with a
// 10 % margin and a span of at least 1 instead.
LimitiProfilo LimitiSezione(const std::vector<PuntoProfilo>& profilo);

}  // namespace vardo
