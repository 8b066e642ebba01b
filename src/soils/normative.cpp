/*
 * Turns the position of a standard in the list into the values the form should take, without
 * touching the form. SelezioneNormativaIniziale reads the stored position, and ValoriPerNormativa
 * expands a position into field values, using the table in SetDi for entries 2 to 5. List, table
 * and switch are joined only by position, so a new or moved entry must be changed in all of them
 * and in PulsanteSismicoAbilitato.
 */
#include "soils/normative.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/lingua.h"

namespace vardo {

namespace {

constexpr const char* kDescrizioneRiduzione = "A2+M2+R2";

// The partial-factor sets of entries 2 to 5: gamma R, then the four action factors, then the
// three material factors and the reduction box. The required factor is 1 for all four.
struct SetFattori {
  float gammaR;
  float azioni[4];
  float materiali[3];
  bool riduzione;
  const char* prefisso;
  int idTesto;
  const char* testo;
};

const SetFattori* SetDi(int indice) {
  static const SetFattori kSet[] = {
      {1.0f,
       {1.3f, 1.5f, 1.0f, 0.0f},
       {1.0f, 1.0f, 1.0f},
       false,
       "STR: ",
       31165,
       "Combinazione strutturale"},
      {1.0f, {1.0f, 1.3f, 1.0f, 0.0f}, {1.25f, 1.25f, 1.4f}, true, "GEO: ", 31164, "Paratie"},
      {1.1f,
       {1.0f, 1.3f, 1.0f, 0.0f},
       {1.25f, 1.25f, 1.4f},
       true,
       "GEO: ",
       31163,
       "Opere in materiali sciolti fronti di scavo e stabilità globale"},
      {1.1f,
       {1.0f, 1.3f, 1.0f, 0.0f},
       {1.0f, 1.0f, 1.0f},
       false,
       "GEO: ",
       31162,
       "Pendii naturali"},
  };
  // Entry 2 is row 0 of the table and entry 5 is row 3; any other index gets null. The table is
  // static, so the pointer stays valid.
  if (indice < 2 || indice > 5) return nullptr;
  return &kSet[indice - 2];
}

}  // namespace

std::vector<std::string> VociNormativa() {
  return {TestoLingua(30851, "Utente"),
          "O.P.C.M.3274",
          "[A1+M1+R1]",
          "[A2+M2+R1]",
          "[A2+M2+R2]",
          "[A2+M1+R2]",
          "British Standard",
          "EC7 - EC8",
          "EC7: SR EN 1997-1 Anexa A"};
}

int SelezioneNormativaIniziale(Progetto& p) {
  float& indice = p.ModelloSezione.IndiceNormativa;
  // Exactly -1 means no choice yet. The default is written into the project too, not only
  // returned.
  if (indice == -1.0f) {
    indice = static_cast<float>(kNormativaPredefinita);
    return kNormativaPredefinita;
  }
  // NaN and infinities are turned away before the conversion to int, where they would be
  // undefined.
  if (!std::isfinite(indice)) return -1;
  // The position is stored as a float, so it is rounded first: 4.6 selects entry 5, while 9 is
  // past the last entry and gives -1.
  const double k = std::nearbyint(static_cast<double>(indice));
  if (k < 0 || k >= kNumeroNormative) return -1;
  return static_cast<int>(k);
}

ValoriNormativa ValoriPerNormativa(int indice) {
  ValoriNormativa v;
  if (const SetFattori* s = SetDi(indice)) {
    v.descrizioneDaLista = true;
    v.informazione = s->prefisso + TestoLingua(s->idTesto, s->testo);
    v.coefficienteResistenza = s->gammaR;
    v.fattoreSicurezza = 1.0f;
    v.permanentiSfavorevoli = s->azioni[0];
    v.variabiliSfavorevoli = s->azioni[1];
    v.permanentiFavorevoli = s->azioni[2];
    v.variabiliFavorevoli = s->azioni[3];
    v.tanPhi = s->materiali[0];
    v.coesione = s->materiali[1];
    v.coesioneNonDrenata = s->materiali[2];
    v.riduzione = s->riduzione;
    v.pulsanteSismico = PulsanteSismicoAbilitato(indice);
    return v;
  }
  v.pulsanteSismico = PulsanteSismicoAbilitato(indice);
  switch (indice) {
    // Entry 8 leaves every optional empty, so the form's factors stay as they are; just the
    // seismic button is set.
    case 8:
      break;
    case 0:
    case 1:
    case 6:
    case 7:
      // These entries set only gamma R and the required factor; the action and material factors
      // stay as the user left them.
      v.descrizioneDaLista = true;
      v.coefficienteResistenza = 1.0f;
      v.fattoreSicurezza = 1.1f;
      break;
    default:
      break;
  }
  return v;
}

bool PulsanteSismicoAbilitato(int indice) { return (indice >= 1 && indice <= 5) || indice == 8; }

std::string DescrizioneDopoRiduzione(bool spuntata, const std::string& descrizione) {
  // Ticking the box never replaces a description that is already there.
  if (spuntata) return descrizione.empty() ? kDescrizioneRiduzione : descrizione;
  std::string maiuscola = descrizione;
  // The unsigned char parameter matters: std::toupper is undefined for negative values, which
  // bytes of accented letters can have where char is signed.
  std::transform(maiuscola.begin(), maiuscola.end(), maiuscola.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  // The whole text must match: "a2+m2+r2" gives an empty description, while "A2+M2+R2 bis" comes
  // back unchanged, in its own case.
  return maiuscola == kDescrizioneRiduzione ? std::string() : descrizione;
}

}  // namespace vardo
