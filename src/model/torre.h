#pragma once
// The tower template: a foundation block, a tapering body and a head (two bracket arms with a
// top box, or a three-blade rotor with its hub), as free drawing objects. Display length units,
// world frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/cobj.h"
#include "model/progetto.h"

namespace vardo {

struct DatiTorre {
  double Wp = 0.0;                  // block width
  double Hp = 0.0;                  // block height
  double Wt = 0.0;                  // body width at the base
  double Ht = 0.0;                  // body height
  int16_t Tipo = 1;                 // 0 bracket arms, 1 rotor
  std::array<int32_t, 3> Colori{};  // RGB of the block, the body, the blades
  double InsX = 0.0;                // the block's lower left corner
  double InsY = 0.0;
};

// Head sizes of the bracket arms: top box width and height, arm end width, reach, step.
inline constexpr double kTorreA = 1.0;
inline constexpr double kTorreB = 3.0;
inline constexpr double kTorreC = 0.5;
inline constexpr double kTorreD = 0.75;
inline constexpr double kTorreE = kTorreB / 3.0;
inline constexpr int32_t kLineModeTorre = 10;

// One object of the tower, its vertices already in world coordinates.
struct FiguraTorre {
  std::string ClassType;  // "POLY", "LINE" or "CIRCLE"
  double Width = 0.0;
  int32_t Colore = 0;
  std::vector<PuntoDoppio> Vertici;
};

struct DisegnoTorre {
  // The objects, in the order they are appended.
  std::vector<FiguraTorre> Oggetti;
  // The preview in the tower's own frame (block's base centre at the origin): polylines, and
  // the hub of the rotor (a filled circle) when Mozzo.
  std::vector<std::vector<PuntoDoppio>> Anteprima;
  bool Mozzo = false;
  PuntoDoppio CentroMozzo;
  double RaggioMozzo = 0.3;
  // The preview window: left, right, top, bottom.
  double Sinistra = 0.0, Destra = 0.0, Alto = 0.0, Basso = 0.0;
  // False when the bracket arms have no defined offset (Wt <= 0 or Ht + Hp <= 0): the arms are
  // left out and the tower may not be inserted.
  bool Valido = true;
};

// The blade scale of a rotor tower of height ht; it drops at 20, 30 and 50.
double ScalaPaleTorre(double ht);
// The horizontal offset of the arms on the tapering body: e (Wt - 2 Wtop) / (Ht + Hp).
double ScostamentoBracciTorre(const DatiTorre& d);

DisegnoTorre CalcolaTorre(const DatiTorre& d);

// Appends the objects of one tower at the end of the collection.
void AggiungiTorre(CollezioneOggetti& oggetti, const DisegnoTorre& t);

}  // namespace vardo
