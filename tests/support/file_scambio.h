/*
 * Each function joins fixed text with the strings of its options and returns the whole file as a
 * string, writing nothing to disk. Options go in exactly as given, so a test can supply a wrong
 * number or broken rows as easily as good ones. The defaults are meant to agree with one another
 * and with the fixed text: whoever changes a list must also change the count that stands before
 * it.
 */
#pragma once
// Hand-made exchange files of the sibling programs, one per kind, each covering every
// row of its item table; the options change the items a test is about.
#include <string>

namespace vardo::test {

// The lists carry their own count but no final line break, which FileQLN adds. metodo is given
// without quotes, as they are added there too.
struct OpzioniQLN {
  std::string metodo = "morgenster price";
  std::string superficie = "2";
  std::string conci = "3";
  std::string bedrock = "0";
  std::string secondoConteggio = "2";
  std::string verticiProfilo = "4\n0,0, 10,0, 20,5, 30,5";
  std::string falda = "2\n0,-2, 30,-1";
};

// Counts in the fixed text match the rows after them, such as the 2 before the two soil rows and
// the 3 before the rows "p", "d" and "x". A new row needs its count raised.
inline std::string FileQLN(const OpzioniQLN& o = {}) {
  return "\"a\",\"b\",\"c\",\"d\",\"e\"\n"
         "\"Pendio di prova\"\n"
         "3\n" +
         o.bedrock + "\n" + o.conci +
         "\n1.3\n0.1\n0.05\n"
         "\"" +
         o.metodo + "\"\n" + o.superficie +
         "\n2\n1.25\n1.4\n9\n0\n"
         "2\n"
         "1800,0,30,1000,255,\"Argilla\"\n"
         "2000,0,35,0,65280,\"Sabbia\"\n"
         "3\n0,0, 10,0, 10,5\n"
         "0\n" +
         o.verticiProfilo + "\n" + o.secondoConteggio +
         "\n"
         "3\n0,-5, 15,-4, 30,-3\n" +
         o.falda +
         "\n"
         "3\n"
         "\"p\",1,5,0,0,0,2000,0\n"
         "\"d\",2,20,5,25,5,1500,0\n"
         "\"x\",4,1,1,1,1,1,1\n"
         "1\n"
         "0,12,4,15,2.5,0,0,0,0,0\n8,6,0.1,0.15\n30000\n";
}

// x1 is the X of the first profile vertex V1; by default it equals that of P1, the leftmost
// contour point.
struct OpzioniHZT {
  std::string x1 = "-12";
  std::string metodo = "spencer";
  std::string acqua = "1";
  std::string pali = "1";
};

inline std::string FileHZT(const OpzioniHZT& o = {}) {
  std::string s = "Riduzione,2\nSuperficie,0\nMetodo,\"" + o.metodo +
                  "\"\nFS,1.3\nTanPhi,1.25\nC,1.2\nCu,1.4\nA,\"x\"\nB,\"y\"\n"
                  "[Contorno]\n3\n[Punti]\nP1,-12,0\nP2,-6,0\nP3,-6,4\n"
                  "[Profilo]\n3\n[Punti]\nV1," +
                  o.x1 +
                  ",0\nV2,0,0\nV3,12,6\n"
                  "[Sisma]\nkh,0.1\nkv,0.05\n[-]\n[-]\n"
                  "Gamma,18\nGammaSat,20\nC,5\nPhi,30\nColore,255\n[-]\n"
                  "Gamma,19\nGammaSat,21\nC,0\nPhi,35\nColore,65280\n"
                  "Ignorato,0\nAcqua," +
                  o.acqua +
                  "\nGuide,1 si\n[-]\nPoligono,n,2\n[-]\nQ1,-10,1\nQ2,-8,1\n"
                  "Pali," +
                  o.pali + "\n12345,colore del poligono\n";
  // Only exactly "1" brings the pile block. Another value, such as "0" or "2", still appears on
  // the Pali line but with no block after it.
  if (o.pali == "1")
    s +=
        "[-]\n[-]\nColore,255\nNome,Palo tipo\nDiametro,0.8\nInterasse,2\n[-]\n[-]\n[-]\n[-]\n[-]\n"
        "Lunghezza,10\n[-]\nNumero,x,1\n[-]\nK1,4.5,10\n";
  return s;
}

// profilo starts with its own count, 8, followed by eight X,Y pairs on the same line. Dropping a
// pair means writing 7 there.
struct OpzioniRPX {
  std::string norma = "EC7 STAS";
  std::string metodo = "bishop";
  std::string righe = "3";
  std::string profilo = "8, 0,0, 5,0, 10,0, 15,2, 20,4, 25,6, 30,6, 35,6";
  std::string riduzione = "1";
};

// The title keeps blanks at both ends inside its quotes, so they reach the reader untrimmed.
inline std::string FileRPX(const OpzioniRPX& o = {}) {
  return "\"RPX\",\"1.0\"\n2\n"
         "4," +
         o.righe + ",2,0,0.1,0.05,\"" + o.metodo + "\",2,\"  Muro di prova \",1.3,\"" + o.norma +
         "\"\n"
         "12,0.6,255,0,10,20\n10,12,14\n"
         "1\n0,0,0,3,1000,2000,0,255,1.5\n"
         "1\n0,0,0,0,1000,2000,500,0,2\n"
         "1\n0,0,1,0,1,1,0,1\n16711680\n"
         "1\n10,8,6,9,0.1,0.15,20,30000,255\n"
         "1800,30,1000,255,\"Argilla\",\"argilla.bmp\"\n"
         "2000,35,0,65280,\"Sabbia\",\"\"\n"
         "10,0, 12,0, 12,8, 10,8\n" +
         o.profilo +
         "\n"
         "2, 0,-5, 35,-5\n"
         "2, 0,-1, 35,-1\n"
         "\"x\"\n0,1.25,1.4,0," +
         o.riduzione + "\n";
}

// Flat to X 10, then up 10 over 10 to X 20, a slope of 45 degrees, then flat to X 40.
inline const std::string kProfiloVKB =
    "VERTEXSEC,0,0\nVERTEXSEC,10,0\nVERTEXSEC,20,10\nVERTEXSEC,40,10\n";

// The profile of the four vertices, a water table, a layer and the seismic values.
inline std::string FileVKB(const std::string& profilo = kProfiloVKB,
                           const std::string& acqua = "VERTEXSECWT,0,-2\nVERTEXSECWT,40,5\n") {
  // Some rows differ in form on purpose of coverage: PHI and phi differ only in case and hold 30
  // and 45, CU has a comma inside quotes, and PERKX and PERKY use exponents. No line break is
  // added around profilo and acqua, so each must end with its own.
  return "AMAX,0.25,0\nKH,0.1,0\nKV,0.05,0\n" + profilo + acqua +
         "PUV,18,0\nPUVSAT,20,0\nPHI,30,0\nphi,45,0\nC,20,0\nCU,\"50,5\",0\nPERKX,1E-5,0\nPERKY,2E-"
         "5,0\n"
         "ALTRO,1,2\n";
}

// Two layers over a 0..40 profile, a footing with its load and a water table.
struct OpzioniTermola {
  // These pieces end with their own line break, unlike those of OpzioniQLN.
  std::string strati =
      "2\n18,20,30,10,50,255,\"\",\"Sabbia\"\n19,21,25,0,0,65280,\"r.bmp\",\"Argilla\"\n";
  std::string falda = "2\n0,-3\n40,-2\n";
  std::string carico = "100,2\n";
  // Holds its heading too, so an empty string removes the whole section, while the [Falda] and
  // [Carico] headings stay whatever their options hold.
  std::string confini = "[Confini]\n2\n0,-5\n40,-6\n";
};

inline std::string FileTermola(const OpzioniTermola& o = {}) {
  return "\"Termola\",\"Sezione\"\n" + o.strati + "[Falda]\n" + o.falda +
         "[Opera]\n3\n10,0\n12,0\n12,-1\n[Carico]\n" + o.carico +
         "[Profilo]\n3\n0,0\n20,0\n40,4\n" + o.confini;
}

}  // namespace vardo::test
