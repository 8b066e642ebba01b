/*
 * Sizes the block model's working arrays for one surface and empties the project's per-layer DEM
 * data; the block and unknown counts stored in the state also bound the loops of the model
 * routines.
 */
#include "engine/dem_dati.h"

#include "model/array_util.h"

namespace vardo {

void StatoDEM::Dimensiona(int n) {
  // A negative count is taken as 0, and n is reread so that every size below agrees with the
  // stored count.
  NumeroBlocchi = n < 0 ? 0 : n;
  n = NumeroBlocchi;
  // Three unknowns per block: 4 blocks give a 12 × 12 matrix.
  NumeroIncogniteDEM = 3 * n;
  VerticiBloccoX.Dimensiona(5, n);
  VerticiBloccoY.Dimensiona(5, n);
  for (auto* v : {&AreaBlocco, &BaricentroBloccoX, &BaricentroBloccoY, &CoesioneBaseDEM,
                  &AttritoBaseDEM, &ResistenzaBaseDEM, &FsConciDEM})
    Redim(*v, n);
  for (auto* t : {&LunghezzaFaccia, &PuntoMedioFacciaX, &PuntoMedioFacciaY, &BraccioFacciaX,
                  &BraccioFacciaY, &AngoloNormaleFaccia, &RigidezzaFacce, &SpostamentoNormaleFacce,
                  &SpostamentoTangenzialeFacce, &TensioneNormaleFacce, &TensioneTangenzialeFacce,
                  &ResistenzaFacce})
    t->Dimensiona(kFacceBlocco, n);
  BloccoAdiacente.Dimensiona(kFacceBlocco, n);
  PlasticizzazioneFacce.Dimensiona(kFacceBlocco, n);
  IterazioniFacce.Dimensiona(kFacceBlocco, n);
  MatriceRigidezzaDEM.Dimensiona(NumeroIncogniteDEM, NumeroIncogniteDEM);
  Redim(CarichiDEM, NumeroIncogniteDEM);
  Redim(SpostamentiDEM, NumeroIncogniteDEM);
  for (auto* v : {&ForzaNormaleBase, &ForzaTangenzialeBase, &ForzaNormaleInterconcio,
                  &ForzaTaglioInterconcio})
    Redim(*v, n);
}

void AzzeraDatiDEM(Progetto& p) { Redim(p.ParametriDEMStrati, 0); }

}  // namespace vardo
