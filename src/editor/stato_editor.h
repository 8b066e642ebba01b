#pragma once
// Editor state that lives for the whole run and is not project data: the reference circle that
// the command box sets and the canvas redraw shows, and the base force the Z key sets.
namespace vardo {

struct CerchioRiferimento {
  float X = 0.0f;  // world units
  float Y = 0.0f;
  float Raggio = 0.0f;
  // Drawn only when the centre's x and y and the radius are all non-zero.
  bool Visibile() const { return X != 0.0f && Y != 0.0f && Raggio != 0.0f; }
};

CerchioRiferimento& cerchioRiferimento();

// The force (t) the Zeng-Liang method allows at the base of the slip surface; 0 at start. The
// analysis run hands it to the search.
float& ForzaBaseZengLiang();

}  // namespace vardo
