/*
 * Keeps the options panel's tree, captions, colour items and palette as fixed data with lookups
 * over them. LinguaPannello turns a language code into a number from 1 to 4, and that number less
 * one indexes the caption arrays, so their column order must match it. The tree is one table
 * filtered by flags, and a starting node is found by its position in the filtered list. Colour
 * items go by position too: VoceColoreDi must get the list and the hide flag that VociColore used.
 */
#include "prefs/pagine_opzioni.h"

#include <array>
#include <cctype>
#include <cmath>

namespace vardo {
namespace {

struct RigaAlbero {
  const char* chiave;
  // Key of the parent row, empty for a root. A parent stands above its children in the table, so
  // it is already in the list when they are added.
  const char* padre;
  std::array<const char*, 4> didascalie;  // Italian, English, Spanish, Romanian
};

// Rows 12 and 14 carry their parent's caption.
constexpr RigaAlbero kRighe[] = {
    {"A0", "", {"Opzioni", "Options", "Opciones", "Optiuni"}},
    {"U1", "A0", {"Area lavoro", "Worksheet", "Worksheet", "Foaie de lucru"}},
    {"colori", "U1", {"Colori", "Colours", "Colores", "Culori"}},
    {"retini", "U1", {"Retini", "Texture", "Textura", "Textura"}},
    {"grafica", "U1", {"Grafica", "Graphic", "Gráfico", "Grafic"}},
    {"B0", "", {"Uscite", "Outputs", "Outputs", "Iesiri"}},
    {"dxf", "B0", {"Parametri DXF", "DXF Parameters", "Parámetros DXF", "Parametrii DXF"}},
    {"relazione", "B0", {"Uscite in formato testo", "Report", "Informe", "Raport"}},
    {"U0",
     "",
     {"Unità di misura", "Units of measurement", "Unidad de medida", "Unitati de masura"}},
    {"misura", "U0", {"Sistema", "System", "Sistema", "Sistem"}},
    {"I0", "", {"Dati società", "Company Data", "Datos sociedad", "Date firma"}},
    {"Datisocieta", "I0", {"Dati società", "Company Data", "Datos sociedad", "Date firma"}},
    {"SV0", "", {"Salva", "Save", "Guardar", "Salvare"}},
    {"Salva", "SV0", {"Salva", "Save", "Guardar", "Salvare"}},
    {"WWW0", "", {"www", "www", "www", "www"}},
    {"www", "WWW0", {"www", "www", "www", "www"}},
};

// Takes a group out together with its only page, as with U0 and misura or I0 and Datisocieta, so
// no node is left naming an absent parent. U1 and B0 need no condition, because grafica and
// relazione stay under them. A key not named here is present, so a new row needs a line only if it
// can be hidden.
bool RigaPresente(std::string_view chiave, const CondizioniAlbero& c) {
  if (chiave == "colori") return c.schemaColori;
  if (chiave == "retini") return !c.nascondiRetini;
  if (chiave == "dxf") return c.schemaDXF;
  if (chiave == "U0" || chiave == "misura") return !c.nascondiUnita;
  if (chiave == "I0" || chiave == "Datisocieta") return c.datiSocieta;
  return true;
}

// nullptr: the language sets nothing and the control keeps its form caption.
struct RigaDidascalia {
  // The lookup key. TrovaDidascalia returns the first match, so a second row for the same control
  // would never be reached.
  const char* controllo;
  const char* modulo;
  std::array<const char*, 4> lingue;
};

// The nullptr entries are all in the Italian column: "Label4(2)" keeps its form caption "Riga 4"
// there, while English sets "Row 4".
constexpr RigaDidascalia kDidascalie[] = {
    {"Label44", "  Opzioni", {"Opzioni", "Options", "Opciones", "Optiuni"}},
    {"Label1(0)",
     "Schema colori",
     {"Schema colori", "Colour Scheme", "Esquema colores", "Gama de culori"}},
    {"Command1",
     "",
     {"Ripristina originali", "Restore Original Settings", "Volver condiciones iniciales",
      "Restaureaza setarile originale"}},
    {"Label3(0)",
     "Terreni Incoerenti",
     {"Terreni incoerenti", "Cohesionless terrains", "Terrenos sin cohesión",
      "Terenuri necoezive"}},
    {"Label3(2)",
     "Terreni Coerenti",
     {"Terreni coesivi", "Cohesive terrains", "Terrenos con cohesión", "Terenuri coezive"}},
    {"Label3(4)", "Rocce", {"Rocce", "Rocks", "Rocas", "Roci"}},
    {"Label3(3)", "Altri Retini", {"Altri", "Others", "Otro", "Altele"}},
    {"Label13",
     "Spessore linee",
     {"Spessore linee", "Line Thickness", "Espesor líneas", "Grosime linii"}},
    {"Label1(7)",
     "Tolleranza cursore",
     {"Tolleranza cursore", "Cursor tolerance", "Tolerancia del cursor", "Toleranta cursor"}},
    {"Label1(6)",
     "Passo griglia",
     {"Passo griglia", "Grid interval", "Intervalo de la malla", "Interval grila"}},
    {"Label6(0)",
     "Cartella di esportazione file",
     {"Cartella di esportazione dei file", "File export folder", "File export folder",
      "Dosarul (Folderul) pentru exportul fisierului"}},
    {"Label7(0)",
     "Grandezza testo",
     {"Grandezza del testo", "Text Size", "Tamaño fuente", "Marime text"}},
    {"Label8(0)",
     "Fattore di scala",
     {"Fattore di scala", "Scale Factor", "Factor de escala", "Factor de scala"}},
    {"Frame1(0)", "", {"Margini pagina", "Page Margins", "Márgenes de Página", "Margini pagina"}},
    {"Label1(1)", "Superiore (cm)", {"Superiore", "Top", "Superior", "Sus"}},
    {"Label1(2)", "Inferiore (cm)", {"Inferiore", "Bottom", "Inferior", "Jos"}},
    {"Label1(3)", "Sinistro (cm)", {"Sinistro", "Left", "Izquierdo", "Stanga"}},
    {"Label1(4)", "Destro (cm)", {"Destro", "Right", "Derecho", "Dreapta"}},
    {"fraSample1", "", {"Tabelle", "Table", "Tabla", "Tabel"}},
    {"Check1",
     "Celle con bordo",
     {"Celle con bordo", "Frame Cells", "Borde Celdas", "Cadru celula"}},
    {"Label3(5)",
     "Colore intestazione",
     {"Colore intestazione", "Heading Colour", "Color Encabezado", "Culoare antet"}},
    {"Label4(0)",
     "Colore sfondo",
     {"Colore sfondo", "Background Colour", "Color Fondo", "Culoare fundal"}},
    {"Check2",
     "Inclusione cenni teorici in report",
     {"Inclusione teoria in relazione", "Include Technical notes", "Insertar",
      "Include note tehnice"}},
    {"Label5(0)",
     "Intestazione relazione",
     {"Intestazione relazione", "Report heading", "Encabezado informe", "Antet raport"}},
    {"Command3",
     "",
     {"Valori predefiniti", "Original Settings", "Condiciones iniciales", "Setarile originale"}},
    {"Option1(1)", "", {"Tecnico", "Technical", "Técnico", "Tehnici"}},
    {"Option1(2)", "", {"S.I.", "S.I.", "S.I.", "S.I."}},
    {"framesocieta", "", {"Dati società", "Company Data", "Datos de la sociedad", "Date firma"}},
    {"Label1(17)", "Riga 1", {"Riga 1", "Row 1", "Línea 1", "Linie 1"}},
    {"Label2", "Riga 2", {"Riga 2", "Row 2", "Línea 2", "Linie 2"}},
    {"Label4(1)", "Riga 3", {"Riga 3", "Row 3", "Línea 3", "Linie 3"}},
    {"Label4(2)", "Riga 4", {nullptr, "Row 4", "Línea 4", "Linie 4"}},
    {"Label9(1)", "Logo", {"Logo", "Logo", "Logo", "Logo"}},
    {"LabelAutorizzazione",
     "Authorization",
     {nullptr, "Authorization", "Autorización", "Autorizatie"}},
    {"LabelFirma1", "Firma1", {nullptr, "Signature 1", "Firma 1", "Semnatura 1"}},
    {"LabelFirma2", "Firma2", {nullptr, "Signature 2", "Firma 2", "Semnatura  2"}},
    {"Label5(1)", "Città", {"Città", "Città", "Ciudad", "Oras"}},
    {"Label6(1)", "Prov.", {"Prov.", "Prov.", "Prov.", "Judet"}},
    {"Label7(1)", "Tel. / Fax", {"Tel./Fax", "Tel./Fax", "Tel./Fax", "Tel./Fax"}},
    {"Label8(1)", "Email", {"Email", "Email", "Email", "Email"}},
    {"Label3(6)", "Sito", {"Sito", "Sito", "Sitio", "Site"}},
    {"ChkSave",
     "Salva automaticamente ogni:",
     {nullptr, "Save every", "Guardar cada", "Salveaza intotdeauna"}},
};

const RigaDidascalia* TrovaDidascalia(std::string_view controllo) {
  for (const RigaDidascalia& r : kDidascalie)
    if (controllo == r.controllo) return &r;
  return nullptr;
}

// Guards the uses of lingua - 1 as an index into a four-entry array.
bool LinguaValida(int lingua) { return lingua >= 1 && lingua <= 4; }

}  // namespace

int LinguaPannello(std::string_view codice) {
  std::string c;
  // The cast to unsigned char is required, since toupper is undefined for negative values other
  // than EOF.
  for (char ch : codice)
    c.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
  // The whole code is compared, so "it" gives 1 but "it-IT" falls through to 2.
  if (c == "IT") return 1;
  if (c == "EN") return 2;
  if (c == "ES") return 3;
  if (c == "RO") return 4;
  return 2;
}

std::vector<NodoOpzioni> NodiAlbero(const CondizioniAlbero& c, int lingua) {
  std::vector<NodoOpzioni> nodi;
  for (const RigaAlbero& r : kRighe) {
    // Skipped rows move the later ones up: "retini" is fourth with the default flags and third
    // without "colori".
    if (!RigaPresente(r.chiave, c)) continue;
    const bool www = std::string_view(r.chiave) == "www" || std::string_view(r.chiave) == "WWW0";
    std::string didascalia;
    if (LinguaValida(lingua))
      didascalia = r.didascalie[static_cast<size_t>(lingua - 1)];
    else if (www)
      didascalia = "www";
    nodi.push_back({r.chiave, r.padre, didascalia});
  }
  return nodi;
}

int PosizioneNodoIniziale(const std::vector<NodoOpzioni>& nodi, std::string_view chiave) {
  for (size_t i = 0; i < nodi.size(); ++i)
    if (nodi[i].chiave == chiave) return static_cast<int>(i) + 1;
  // Position 3 exists in any list from NodiAlbero, as nine rows have no condition. It is a page,
  // not a group: "colori", or "retini" when that is hidden, or "grafica" when both are.
  return 3;
}

bool ChiaveConPagina(std::string_view chiave) {
  // These are the child rows of the tree table; a new page has to be added here as well, with the
  // same capitals.
  for (const char* k :
       {"colori", "retini", "grafica", "dxf", "relazione", "misura", "Datisocieta", "Salva", "www"})
    if (chiave == k) return true;
  return false;
}

int TopPagina(int topIntestazione, int altezzaIntestazione) {
  // With top 10 and height 25 the sum is 47.5 and gives 48; with height 27 it is 50.5 and gives
  // 50. This relies on the default rounding mode.
  return static_cast<int>(std::nearbyint(topIntestazione + 1.5 * altezzaIntestazione));
}

std::optional<std::string> DidascaliaControllo(std::string_view controllo, int lingua) {
  const RigaDidascalia* r = TrovaDidascalia(controllo);
  if (r == nullptr || !LinguaValida(lingua)) return std::nullopt;
  const char* testo = r->lingue[static_cast<size_t>(lingua - 1)];
  // Must come before the conversion, since building a std::string from a null pointer is
  // undefined.
  if (testo == nullptr) return std::nullopt;
  return std::string(testo);
}

std::string DidascaliaModulo(std::string_view controllo) {
  const RigaDidascalia* r = TrovaDidascalia(controllo);
  return r == nullptr ? std::string() : std::string(r->modulo);
}

std::vector<std::string> ControlliConDidascalia() {
  std::vector<std::string> controlli;
  for (const RigaDidascalia& r : kDidascalie) controlli.emplace_back(r.controllo);
  return controlli;
}

std::vector<std::string> VociColore(int lingua, bool nascondiColoreSfondo, bool colore2) {
  switch (lingua) {
    case 1: {
      // Items are added in the order window, primary, secondary, because VoceColoreDi knows them
      // by position.
      std::vector<std::string> voci;
      if (!nascondiColoreSfondo) voci.emplace_back("Colore finestra");
      voci.emplace_back("Colore primario linee");
      if (colore2) voci.emplace_back("Colore secondario linee");
      return voci;
    }
    case 2:
      return {"Window Colour", "Line Colour"};
    case 3:
      return {"Color ventana", "Color líneas"};
    case 4:
      return {"Culoare ferestra", "Culoare linie"};
    default:
      return {};
  }
}

VoceColoreScelta VoceColoreDi(const std::vector<std::string>& voci, std::string_view testo,
                              bool nascondiColoreSfondo) {
  // Hiding the window item moves the rest up by one: primary goes from position 1 to 0, secondary
  // from 2 to 1. k is only 0 or 1, so the unsigned subtractions below cannot wrap.
  const size_t k = nascondiColoreSfondo ? 1 : 0;
  // A position past the end counts as no match, so a two-item list with the window item shown
  // never yields the secondary colour.
  auto e = [&](size_t pos) { return pos < voci.size() && voci[pos] == testo; };
  VoceColoreScelta v;
  v.finestra = k == 0 && e(0);
  v.primario = e(1 - k);
  v.secondario = e(2 - k);
  return v;
}

// The swatches stand in display order, not in order of indice: the first entry has index 3, so
// look one up by indice and not by its place. The list is built on the first call and lives until
// the program ends, so the reference may be kept.
const std::vector<CampioneColore>& TavolozzaOpzioni() {
  static const std::vector<CampioneColore> t = {
      {3, 0x000000FF},  {2, static_cast<Colore>(0x80000012u)},
      {1, 0x00808080},  {4, 0x00000080},
      {5, 0x0000FF00},  {9, 0x00004040},
      {7, 0x0000FFFF},  {6, 0x00008000},
      {8, 0x00008080},  {10, 0x00C0C000},
      {13, 0x00FF00FF}, {14, static_cast<Colore>(0x80000018u)},
      {11, 0x00FF0000}, {12, 0x00800000},
      {15, 0x00FFFFFF},
  };
  return t;
}

}  // namespace vardo
