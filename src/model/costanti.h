#pragma once
// Numeric constants of the calculations, each as the results have always been computed with
// it. They live in model/ so that the geometry below the engine reads the same π; a value
// here changes stored results and the benchmarks' critical factors in their last digits.
namespace vardo {

// π to 15 significant digits. std::numbers::pi differs from it in the last bits.
inline constexpr double kPi = 3.14159265358979;
// The same in single precision, for formulas kept in float (Bell's base normal force).
inline constexpr float kPiSingolo = static_cast<float>(kPi);
static_assert(kPiSingolo == 3.1415927f);

// Degrees per radian of the stored slice angles: the base inclination α takes 180/π cut to
// eight decimals, the base friction angle φ a value a little above 180/π (57.2957795131).
// The angles of every stored slice depend on both.
inline constexpr double kGradiPerRadianteAlfa = 57.29577951;
inline constexpr double kGradiPerRadianteAttrito = 57.29577951472;

// Degrees per radian as the two-point circular search converts its angle step and range, the
// drainage-trench position the slope under it, and the DEM results window its face and slice
// angles: 57.35, not 180/π = 57.2958. The circles a two-point search tries, hence its critical
// factor, and the trench's design slope depend on it.
inline constexpr double kGradiPerRadianteArrotondato = 57.35;
inline constexpr float kGradiPerRadianteArrotondatoSingolo =
    static_cast<float>(kGradiPerRadianteArrotondato);
static_assert(kGradiPerRadianteArrotondatoSingolo == 57.35f);

// π of the half-sine interslice function f(x) = sin(π x) of Morgenstern-Price, to five
// decimals on purpose: f(1) is a little above zero, and λ and the factor of every
// Morgenstern-Price analysis depend on it.
inline constexpr double kPiSemisenoInterconcio = 3.14159;

}  // namespace vardo
