#pragma once
// Editor state that lives for the whole run and is not project data: the reference circle that
// the command box sets and the canvas redraw shows.
namespace vardo {

struct CerchioRiferimento {
  float X = 0.0f;  // world units
  float Y = 0.0f;
  float Raggio = 0.0f;
  // Drawn only when the centre's x and y and the radius are all non-zero.
  bool Visibile() const { return X != 0.0f && Y != 0.0f && Raggio != 0.0f; }
};

CerchioRiferimento& cerchioRiferimento();

}  // namespace vardo
