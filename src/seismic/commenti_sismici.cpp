/*
 * Supplies the explanatory comments for the seismic input fields and grid cells, looked up by a
 * text key. For a grid cell, ChiaveCellaSismica first turns row and column into a key;
 * TestoCommentoSismico then finds the Italian text under that key, finds its language-table id in
 * a second map and returns the translation. One key is handled apart, because its text is put
 * together from several pieces and the host setting. The maps are built on first use and not
 * changed afterwards, while the translation is asked for again at each call.
 */
#include "seismic/commenti_sismici.h"

#include <map>

#include "model/lingua.h"

namespace vardo {
namespace {

// Shared by two comments that translate it differently. In the zone description it is part of the
// default of id 108060, so a translation of that id must include the address format itself; the
// comment built in TestoCommentoSismico takes it separately, under id 108092.
constexpr const char* kFormatoIndirizzo =
    "Per la ricerca automatica della zona digitare l'indirizzo nel seguente formato: "
    "Via...,Città, Provincia, Nazione";

const std::map<std::string, std::string>& Testi() {
  // Keys are compared exactly, including case: "cmbCategoriaSuolo" starts with a small letter and
  // "CmbCategoriaTopografica" with a capital, and changing either here makes its lookup fail. The
  // line breaks in these texts are real ones, unlike those of the language table. The first entry
  // needs its std::string, since two character pointers cannot be joined with +.
  static const std::map<std::string, std::string> testi = {
      {"txtDescrizioneZona", std::string("Descrizione della zona.\n") + kFormatoIndirizzo},
      {"txtLatitudine", "Valore della latitudine del sito."},
      {"txtLongitudine", "Valore della longitudine del sito."},
      {"CmbTipoStruttura",
       "1 - Opere provvisorie, opere provvisionali o strutture in fase costruttiva;\n"
       "2 - Ponti, opere infrastrutturali e dighe di dimensioni contenute o di importanza normale; "
       "\n"
       "3 - Ponti, opere infrastrutturali e dighe di grandi dimensioni o di importanza "
       "strategica. "},
      {"txtVitaNominale",
       "VN è la vita nominale dell'opera. La vita nominale di"
       " un opera è intesa come il numero di anni nei quali la struttura"
       " purchè soggetta alla manutenzione ordinaria, deve poter essere usata per lo"
       " scopo al quale è stata destinata."},
      {"txtVitaRiferimento",
       "VR è il periodo di riferimento"
       " Il periodo di riferimento è definito come il periodo rispetto al quale vengono determinate"
       " le azioni sismiche."},
      {"Col1VSParametriRiferimento",
       "TR è il periodo di ritorno dell'azione sismica, espresso in anni."},
      {"Col2VSParametriRiferimento",
       "Ag è l'accelerazione orizzontale massima attesa al sito. Il valore di ag è dipendente "
       "dalle coordinate"
       " che identificano il sito su cui dovrà insistere la costruzione."},
      {"Col3VSParametriRiferimento",
       "F0 è il valore massimo del fattore di amplificazione dello spettro in accelerazione "
       "orizzontale. "
       "Il valore di F0 è dipendente dalle coordinate"
       " che identificano il sito su cui dovrà insistere la costruzione."},
      {"Col4VSParametriRiferimento",
       "TC* è il periodo di inizio del tratto a velocità costante dello spettro in accelerazione "
       "orizzontale. Il valore di TC* è dipendente dalle coordinate"
       " che identificano il sito su cui dovrà insistere la costruzione."},
      {"Col1VSCoefficientiSismici",
       "Amax è l'accelerazione massima orizzontale attesa al sito ed è dipendente"
       " dagli effetti di amplificazione stratigrafica e dagli effetti di amplificazione "
       "topografica."},
      {"Col2VSCoefficientiSismici",
       "Beta è un coefficiente di riduzione dell'accelerazione massima attesa al sito. Nel caso di "
       "opere di sostegno o stabilità dei pendii esso è funzione della categoria del sottosuolo e "
       "del "
       "valore di ag, "
       "mentre nel caso di paratie è funzione dello spostamento massimo ammissibile Us."},
      {"Col3VSCoefficientiSismici", "Kh è il coefficiente di intensità sismica orizzontale."},
      {"Col4VSCoefficientiSismici", "Kv è il coefficiente di intensità sismica verticale."},
      {"txtAltezzaParatia",
       "Altezza della paratia, necessaria per la determinazione del coefficiente alfa, "
       "in funzione della categoria del sottosuolo."},
      {"txtSpostamentoAmmissibile",
       "Us è lo spostamento che l'opera può tollerare senza che si abbiano riduzioni di "
       "resistenza. "
       "Il valore di Us non può essere superiore al 5 per mille dell'altezza della paratia."},
      {"CmbClasseDiUso",
       "Classe I:   Costruzioni con presenza solo occasionale di persone, edifici agricoli;\n"
       "Classe II:  Costruzioni il cui uso preveda normali affollamenti, senza contenuti "
       "pericolosi per "
       "l'ambiente e senza funzioni pubbliche e sociali essenziali;\n"
       "Classe III: Costruzioni il cui uso preveda affollamenti significativi;\n"
       "Classe IV:  Costruzioni con funzioni publiche o strategiche importanti, anche con "
       "riferimento "
       "alla gestione della protezione civile in caso di calamità."},
      {"cmbCategoriaSuolo",
       "A:  Ammassi rocciosi affioranti o terreni molto rigidi;\n"
       "B:  Rocce tenere e depositi di terreni a grana grossa molto addensati o terreni a grana "
       "fina "
       "molto consistenti;\n"
       "C:  Depositi di terreni a grana grossa mediamente addensati o terreni a grana fina "
       "mediamente "
       "consistenti;\n"
       "D:  Depositi di terreni a grana grossa scarsamente addensati o terreni a grana fina "
       "scarsamente "
       "consistenti;\n"
       "E:  Terreni dei sottosuoli di tipo C o D con spessore non superiore a 20 m, posti sul "
       "substrato "
       "di riferimento;\n"
       "S1: Depositi di terreni caratterizzati da valori di Vs,30 inferiori a 100 m/s, che "
       "includono "
       "uno strato di almeno 8 m di terreni a grana fina di bassa consistenza oppure che includono "
       "almeno 3 m di torba o di argille altamente organiche;\n"
       "S2: Depositi di terreni suscettibili di liquefazione, di argille sensitive o qualsiasi "
       "altra "
       "categoria di sottosuolo non classificabile nei tipi precedenti."},
      {"CmbCategoriaTopografica",
       "T1: Superficie pianeggiante, pendii e rilievi isolati con inclinazione i <= 15°;\n"
       "T2: Pendii con inclinazione media i > 15°;\n"
       "T3: Rilievi con larghezza in cresta molto minore che alla base e inclinazione media "
       "15° <= i <= 30°;\n"
       "T4: Rilievi con larghezza in cresta molto minore che alla base e inclinazione media i > "
       "30°."},
      {"row1VSParametriRiferimento", "SLO -> SLE - stato limite di operatività."},
      {"row2VSParametriRiferimento", "SLD -> SLE - stato limite di danno."},
      {"row3VSParametriRiferimento", "SLV -> SLU - stato limite di salvaguardia vita."},
      {"row4VSParametriRiferimento", "SLC -> SLU - stato limite di collasso."},
  };
  return testi;
}

// The language table's id of each comment; the Italian above is its default. The table holds a
// line break as the two characters "\n".
std::string Tradotto(int32_t id, const std::string& predefinito) {
  std::string t = TestoLingua(id, predefinito);
  // Each pair of characters shrinks to a single line break at the same position, so the search
  // resumes one character later and also catches a pair that follows directly. The text "a\nb",
  // four characters in the table, comes out as three. Real line breaks in a default text do not
  // match and pass through unchanged.
  for (std::size_t at = t.find("\\n"); at != std::string::npos; at = t.find("\\n", at + 1))
    t.replace(at, 2, "\n");
  return t;
}

const std::map<std::string, int32_t>& IdTesti() {
  // The keys must match those of Testi letter for letter. A key present only there is still shown,
  // but always in Italian; a key present only here is never reached, because the text is looked up
  // first. A new comment therefore needs an entry in both maps.
  static const std::map<std::string, int32_t> id = {
      {"txtDescrizioneZona", 108060},
      {"txtLatitudine", 108061},
      {"txtLongitudine", 108062},
      {"CmbTipoStruttura", 108063},
      {"txtVitaNominale", 108064},
      {"txtVitaRiferimento", 108065},
      {"Col1VSParametriRiferimento", 108066},
      {"Col2VSParametriRiferimento", 108067},
      {"Col3VSParametriRiferimento", 108068},
      {"Col4VSParametriRiferimento", 108069},
      {"Col1VSCoefficientiSismici", 108070},
      {"Col2VSCoefficientiSismici", 108071},
      {"Col3VSCoefficientiSismici", 108072},
      {"Col4VSCoefficientiSismici", 108073},
      {"txtAltezzaParatia", 108074},
      {"txtSpostamentoAmmissibile", 108075},
      {"CmbClasseDiUso", 108076},
      {"cmbCategoriaSuolo", 108077},
      {"CmbCategoriaTopografica", 108078},
      {"row1VSParametriRiferimento", 108079},
      {"row2VSParametriRiferimento", 108080},
      {"row3VSParametriRiferimento", 108081},
      {"row4VSParametriRiferimento", 108082},
  };
  return id;
}

}  // namespace

std::optional<std::string> TestoCommentoSismico(const std::string& chiave,
                                                const std::string& host) {
  // This key is in neither map, so it has to be answered before the lookup below, which would
  // return no comment for it.
  if (chiave == "PushBrennikPS") {
    // The sentence is built from up to three separately translated pieces. The blank before the
    // host is added here, so the translation of 108091 does not need to end with one, and the host
    // is inserted exactly as given.
    std::string t =
        Tradotto(108090,
                 "Il calcolo dei parametri sismici sul sito di riferimento può essere effettuato "
                 "utilizzando il software BRENNIK PS");
    // Without a host setting the comment names no address rather than a bare path.
    if (!host.empty())
      t += Tradotto(108091, ", connettendosi all'indirizzo") + " " + host + "/qulden";
    return t + "\n" + Tradotto(108092, kFormatoIndirizzo);
  }
  const auto& testi = Testi();
  const auto it = testi.find(chiave);
  // An unknown key, including the empty one ChiaveCellaSismica returns for a cell without a
  // comment, gives no value rather than an empty text, so the caller can tell the two apart.
  if (it == testi.end()) return std::nullopt;
  const auto id = IdTesti().find(chiave);
  // The Italian text serves twice: returned directly when the key has no id, and otherwise passed
  // on as the default for the translation.
  return id == IdTesti().end() ? it->second : Tradotto(id->second, it->second);
}

std::string ChiaveCellaSismica(const std::string& griglia, int riga, int colonna) {
  if (colonna == 0) {
    // Column 0 holds the limit states, and their texts exist under one grid name only, so griglia
    // is ignored here: row 3 gives "row3VSParametriRiferimento" whichever grid asks.
    if (riga >= 1 && riga <= 4) return "row" + std::to_string(riga) + "VSParametriRiferimento";
    return {};
  }
  // From column 1 on the comment belongs to the whole column and riga plays no part. Column 2 of
  // "VSCoefficientiSismici" gives "Col2VSCoefficientiSismici", the text on beta. The grid name is
  // not checked, so an unknown one yields a key that TestoCommentoSismico does not find.
  if (colonna >= 1 && colonna <= 4) return "Col" + std::to_string(colonna) + griglia;
  return {};
}

const std::vector<std::string>& DescrizioniZona() {
  // Entry 0 is a heading; entries 1 to 4 are the zones from the strongest to the weakest. Each
  // lower bound relies on the entry before it having taken the higher values: 0.18g belongs to
  // entry 2, although it also exceeds the 0.05g of entry 3. These texts are not passed through
  // Tradotto.
  static const std::vector<std::string> d = {
      "Zona simsica", "Ag,475>= 0.25g (sismicità alta)", "Ag,475>= 0.15g (sismicità media)",
      "Ag,475>= 0.05g (sismicità bassa)", "Ag,475<  0.05g (sism. molto bassa)"};
  return d;
}

std::string TestoMuroRigido() {
  // This text has no key in the maps and carries its id here. It describes what
  // CalcolaCoefficientiSismici does when MuroRigido is 1 and the type of work is 1, namely set
  // beta to 1, so the two must be changed together.
  return Tradotto(108093,
                  "Per i muri che non siano in grado di subire degli spostamenti "
                  "relativi rispetto al terreno, il coefficiente di riduzione (Betam) "
                  "dell'accelerazione massima attesa al sito assume valore unitario.");
}

}  // namespace vardo
