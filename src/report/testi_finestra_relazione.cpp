/*
 * Supplies the report window's texts in four languages from one built-in table. Each table row is
 * a single string with an id and its translations separated by asterisks. LoadResourcesTx picks
 * the column for a language, splits and trims every row and fills TestiRibbon with id and text
 * pairs; LrTx then looks texts up by id in that list. Loading therefore has to come before lookup,
 * and again after a change of language, because the list holds one language at a time.
 */
#include "report/testi_finestra_relazione.h"

#include <cctype>
#include <cmath>

#include "model/numeri.h"

namespace vardo {

namespace {

// Strips blanks from both ends and keeps those between words; tabs and other white space are not
// touched. For two blanks, "Nuovo" and three blanks, the first letter is at 2 and the last at 6,
// so 6 - 2 + 1 = 5 characters are taken from position 2.
std::string Rifila(const std::string& s) {
  const auto inizio = s.find_first_not_of(' ');
  // A text of blanks only has no first letter. Without this return, substr would be given npos as
  // its start and throw.
  if (inizio == std::string::npos) return {};
  const auto fine = s.find_last_not_of(' ');
  return s.substr(inizio, fine - inizio + 1);
}

// Splits at each asterisk and keeps empty fields, so n asterisks give n + 1 fields and a column
// number always means the same language. Even an empty row gives one field, which makes reading
// field 0 valid for the caller. The padding blanks stay in the fields and are left to Rifila.
std::vector<std::string> Campi(const std::string& riga) {
  std::vector<std::string> campi;
  std::size_t da = 0;
  for (;;) {
    const auto a = riga.find('*', da);
    campi.push_back(riga.substr(da, a == std::string::npos ? std::string::npos : a - da));
    if (a == std::string::npos) break;
    // An asterisk at the very end sets the start equal to the length; find and substr both accept
    // that, and a last empty field is added.
    da = a + 1;
  }
  return campi;
}

}  // namespace

// The columns are id, Italian, English, Spanish and Romanian, and LoadResourcesTx relies on that
// order. A new row needs all four asterisks and an id not yet used, since a lookup stops at the
// first match. A text cannot itself contain an asterisk: it would split there and push the later
// languages one column on. The alignment blanks are free, as they are trimmed on loading, while an
// ampersand as in "&Abrir..." stays part of the text. The list is built once and the reference
// stays valid afterwards.
const std::vector<std::string>& RigheTestiFinestraRelazione() {
  static const std::vector<std::string> righe = {
      "2  * File                   * File                * Archivo                   * Fisier",
      "3  * Nuovo                  * New                 * Nuevo                     * Nou",
      "4  * Apri                   * Open                * &Abrir...                 * Deschide",
      "5  * Salva con nome         * Save &As...         * Guardar &como...          * Salveaza cu nume",
      "6  * Salva                  * Save                * Guardar                   * Salveaza",
      "7  * Stampa                 * Print               * Imprimir                  * Tiparire",
      "8  * Esci                   * Exit                * Salir                     * Iesire",
      "9  * Copia                  * Copy                * Copiar                    * Copiaza",
      "10 * Documento              * Document            * Documento                 * Document",
      "11 * Layout di stampa       * Print Layout        * Diseño de impresión       * Previzualizare tiparire",
      "12 * Bozza                  * Draft               * Proyecto de               * Schita",
      "13 * Righello               * Ruler               * Regla                     * Rigla",
      "14 * Barra di stato         * Status Bar          * Barra de estado           * Bara de stare",
      "15 * Mostra nascondi        * Show Hide           * Mostrar Ocultar           * Arata ascunde",
      "16 * Trova                  * Find                * Buscar                    * Cauta",
      "17 * Trova e sostituisci    * Find and Replace    * Buscar y reemplazar       * Cauta si Inlocuieste",
      "18 * Vai                    * Goto                * Ir a                      * Mergi la",
      "19 * Elenchi puntati        * Bullets             * Viñetas                   * Liste cu marcatori",
      "20 * Elenchi numerati       * Numbering           * Numeración                * Liste numerotare",
      "21 * Seleziona              * Select              * Seleccionar               * Selectare",
      "22 * Seleziona tutto        * Select All          * Seleccionar todo          * Selectare tot",
      "23 * Colore evidenziato     * Highlight color     * Destacar el color         * Culoare evidentiata",
      "24 * Carattere              * Character           * Tipo de fuente            * Caracter",
      "25 * Incolla                * Paste               * Pegar                     * Lipeste",
      "26 * Taglia                 * Cut                 * Cortar                    * Taie",
      "27 * Grassetto              * Bold                * Negrita                   * Ingrosat",
      "28 * Corsivo                * Italic              * Cursivo                   * Italic",
      "29 * Sottolinea             * Underline           * Subrayar                  * Subliniat",
      "30 * Font Color             * Font Color          * Color de fuente           * Culoare Font",
      "31 * Allinea  sinistra      * Left Justified      * Alineación a la izquierda * Aliniat la stanga",
      "32 * Centrato               * Centred             * Centrado                  * Centrat",
      "33 * Allinea destra         * Right Justified     * Alineación a la derecha   * Aliniat la dreapta",
      "34 * Tabella                * Table               * Tabla                     * Tabel",
      "35 * Inserisci tabella      * Insert &table       * Insertar tabla            * Inserare tabel",
      "36 * Inserisci riga         * Insert Row          * Insertar fila             * Inserare rand",
      "37 * Inserisci colonna      * Insert &Column      * Insertar columna          * Inserare coloana",
      "38 * Selezione tabella      * &Select Table       * Seleccionar tabla         * Selectare tabel",
      "39 * Cancella tabella       * &Delete Table       * Borrar tabla              * Sterge tabel",
      "40 * Visualizza             * View                * Ver                       * Vizualizare",
      "41 * Zoom 100%              * Zoom 100%           * Zoom 100%                 * Zoom 100%",
      "42 * Zoom                   * Zoom                * Zoom                      * Zoom",
      "43 * Formato                * Format              * Format                    * Format",
      "44 * Modifica               * Edit                * Editar                    * Editare",
      "45 * Annulla                * Undo                * &Deshacer                 * Undo",
      "46 * Ripeti                 * Redo                * Rehacer                   * Redo",
      "47 * Inserisci              * Insert              * Insertar                  * Inserare",
      "48 * Immagine               * Image               * Imagen                    * Imagine",
      "49 * Proprietà              * Property            * Propiedad                 * Proprietati",
      "50 * Documento di Word Docx * Docx Word Document  * Documento de Word Docx    * Document Word Docx",
      "51 * Documento DOC          * DOC Document        * Documento DOC             * Document DOC",
      "52 * Documento PDF          * PDF Document        * Documento PDF             * Document  PDF",
      "53 * Segnalibro             * Bookmark            * Mostradores               * Bookmark",
      "54 * Dynamic Zoom           * Dynamic Zoom        * Dynamic Zoom              * Dynamic Zoom",
      "55 * Layout di pagina       * Page layout         * Page layout               * Aranjare paginã",
      "56 * Imposta pagina         * Page setup          * Page setup                * Setãri paginã",
      "57 * Margini                * Margins             * Margins                   * Margini",
      "58 * Superiore              * Top                 * Top                       * Sus",
      "59 * Inferiore              * Bottom              * Bottom                    * Jos",
      "60 * Paragrafo              * Paragraph           * Paragraph                 * Paragraf",
      "61 * Rientro                * Indent              * Indent                    * Indentare",
      "62 * Sinistra               * Left                * Left                      * Stânga",
      "63 * Destra                 * Right               * Right                     * Dreapta",
      "64 * Spaziatura             * Spacing             * Spacing                   * Spatiere",
      "65 * Prima                  * Before              * Before                    * Înainte",
      "66 * Dopo                   * After               * After                     * Dupã",
      "67 * Sinistra               * Left                * Left                      * Stânga",
      "68 * Destra                 * Right               * Right                     * Dreapta",
      "69 * Aggiorna               * Updates             * Actualización             * Updates",
      "70 * Pagina                 * Page number         * Page number               * Page number",
      "71 * Word Count             * Word Count          * Word Count                * Word Count",
      "72 * Lingua                 * Language            * Language                  * Language",
      "73 * No borders             * No borders          * No borders                * No borders",
      "74 * Layout di stampa       * Print layout        * Print layout              * Print layout",
      "75 * Lettura schermo intero * Full screen reading * Print layout              * Print layout",
      "76 * Layout web             * Layout web          * Layout web                * Layout web",
      "77 * Zoom slider            * Zoom slider         * Zoom slider               * Zoom slider",
      "78 * Giustificato           * Justified           * Justificado               * Justificat",
  };
  return righe;
}

// Changes the caller's string as well: "es" comes back as "ES" and an empty one as "IT". Only an
// exact two-letter code selects Italian, Spanish or Romanian. Anything else takes the English
// column, so "fr" and "it-IT" both give English, while an empty code gives Italian.
void TestiFinestraRelazione::LoadResourcesTx(std::string& Language) {
  // The cast to unsigned char is required: toupper is undefined for the negative values a plain
  // char can hold.
  for (char& c : Language) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (Language.empty()) Language = "IT";
  std::size_t colonna = 2;
  if (Language == "IT")
    colonna = 1;
  else if (Language == "ES")
    colonna = 3;
  else if (Language == "RO")
    colonna = 4;

  // Emptied first so that a second call replaces the texts; appended rows would stay hidden behind
  // the earlier language, as LrTx returns the first match.
  TestiRibbon.clear();
  for (const std::string& riga : RigheTestiFinestraRelazione()) {
    const auto campi = Campi(riga);
    RecordTestoRibbon r;
    // Field 0 still carries its padding when it is converted: the row starting "10 " gives id 10.
    r.id = static_cast<int32_t>(std::trunc(ValoreNumerico(campi[0])));
    // The check keeps a row with too few columns from being read past its end; its id is recorded
    // all the same.
    if (colonna < campi.size()) r.testo = Rifila(campi[colonna]);
    TestiRibbon.push_back(std::move(r));
  }
}

// Searches from the front, which is enough for a list of this size. A found text is returned as it
// is, even when empty; the fallback is for unknown ids only. After loading "es", id 6 gives
// "Guardar"; id 99 gives the passed substring or, when that is empty, "99". While nothing is
// loaded, every id takes this fallback.
std::string TestiFinestraRelazione::LrTx(int32_t id, const std::string& substring) const {
  for (const auto& r : TestiRibbon) {
    if (r.id == id) return r.testo;
  }
  return substring.empty() ? std::to_string(id) : substring;
}

}  // namespace vardo
