"""The command-line analysis's exports read back by readers of their own: ezdxf for the DXF,
LibreOffice and pdftotext for the reports, openpyxl for the spreadsheet.

    vardo_analisi_esportazioni.py BENCH_VARDO_ANALISI BENCH_GENERA_ESEMPIO WORK_DIR
"""
import os
import re
import shutil
import subprocess
import zipfile
import sys
import unittest

import ezdxf
import openpyxl

ANALISI, GENERA, CARTELLA = sys.argv[1:4]
ESEMPIO = os.path.join(CARTELLA, "esempio.sta")
MURO = os.path.join(CARTELLA, "muro.sta")


def esegui(*argomenti, env=None):
    return subprocess.run([ANALISI, *argomenti], capture_output=True, text=True, timeout=600, env=env)


def percorso(nome):
    return os.path.join(CARTELLA, nome)


def testo_libreoffice(documento):
    """The document's text as LibreOffice reads it, in a private profile."""
    uscita = percorso("lo")
    os.makedirs(uscita, exist_ok=True)
    subprocess.run(
        ["soffice", "-env:UserInstallation=file://" + percorso("lo-profilo"), "--headless",
         "--convert-to", "txt:Text", "--outdir", uscita, documento],
        check=True, capture_output=True, timeout=300)
    nome = os.path.splitext(os.path.basename(documento))[0] + ".txt"
    with open(os.path.join(uscita, nome), encoding="utf-8-sig") as f:
        return f.read()


def critica(stdout):
    m = re.search(r"critical FS ([\d.]+)\s+centre \(([\d.-]+), ([\d.-]+)\)\s+radius ([\d.]+)"
                  r"\s+\(surface (\d+) of (\d+)\)", stdout)
    return tuple(float(g) for g in m.groups())


class Esportazioni(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(CARTELLA, ignore_errors=True)
        os.makedirs(CARTELLA)
        subprocess.run([GENERA, ESEMPIO], check=True)
        subprocess.run([GENERA, MURO, "--terra-rinforzata", "8"], check=True)
        cls.esito = esegui(ESEMPIO, "--dxf", percorso("sezione.dxf"), "--relazione", percorso("relazione.docx"),
                           "--xlsx", percorso("superfici.xlsx"))

    def test_every_flag_times_its_export_beside_the_analysis(self):
        self.assertEqual(self.esito.returncode, 0, self.esito.stderr)
        for nome in ("wall time", "DXF wall time", "report wall time", "spreadsheet wall time"):
            self.assertRegex(self.esito.stdout, r"(?m)^%s [\d.]+ s" % nome)

    def test_the_dxf_holds_the_section_and_the_critical_circle(self):
        fs, xc, yc, r, _, _ = critica(self.esito.stdout)
        doc = ezdxf.readfile(percorso("sezione.dxf"))
        self.assertEqual([e.message for e in doc.audit().errors], [])
        archi = [e for e in doc.modelspace() if e.dxftype() == "ARC"]
        self.assertTrue(any(abs(a.dxf.center[0] - xc) < 0.01 and abs(a.dxf.center[1] - yc) < 0.01
                            and abs(a.dxf.radius - r) < 0.01 for a in archi), archi)
        self.assertGreater(len(doc.modelspace().query("LINE")), 10)

    def test_the_report_has_theory_data_and_results(self):
        fs, xc, yc, r, _, _ = critica(self.esito.stdout)
        testo = testo_libreoffice(percorso("relazione.docx"))
        for atteso in ("Theory", "Calculation method: BISHOP", "Stratigraphy", "Analysis results",
                       "Minimum safety factor\t%.2f" % fs, "xc = %.2f yc = %.2f Rc = %.2f" % (xc, yc, r)):
            self.assertIn(atteso, testo, atteso)

    def test_the_spreadsheet_holds_every_surface(self):
        fs, xc, yc, r, indice, superfici = critica(self.esito.stdout)
        foglio = openpyxl.load_workbook(percorso("superfici.xlsx")).worksheets[0]
        righe = list(foglio.iter_rows(values_only=True))
        self.assertEqual(righe[0], ("N\u00b0", "Xo", "Yo", "Ro", "Fs"))
        self.assertEqual(len(righe), superfici + 1)
        riga = righe[int(indice)]
        self.assertEqual(riga[0], int(indice))
        self.assertAlmostEqual(riga[1], xc, places=2)
        self.assertAlmostEqual(riga[3], r, places=2)
        self.assertAlmostEqual(riga[4], fs, places=3)
        self.assertTrue(all(isinstance(v, (int, float)) for riga in righe[1:] for v in riga))

    def test_formats_qt_writes(self):
        def leggi_file(f, codifica):
            with open(f, encoding=codifica) as d:
                return d.read()

        casi = {".txt": lambda f: leggi_file(f, "utf-8-sig"),
                ".html": lambda f: leggi_file(f, "utf-8"),
                ".pdf": lambda f: subprocess.run(["pdftotext", f, "-"], capture_output=True, text=True,
                                                 check=True).stdout,
                ".odt": testo_libreoffice}
        for estensione, leggi in casi.items():
            with self.subTest(estensione):
                f = percorso("relazione" + estensione)
                e = esegui(ESEMPIO, "--relazione", f)
                self.assertEqual(e.returncode, 0, e.stderr)
                self.assertIn("Fredlund", leggi(f))
                if estensione == ".odt":
                    with zipfile.ZipFile(f) as z:
                        self.assertIn("content.xml", z.namelist())

    def test_reinforced_earth_design_prints_the_factors_its_report_holds(self):
        f = percorso("muro.odt")
        e = esegui(MURO, "--terra-rinforzata", "1", "--relazione", f)
        self.assertEqual(e.returncode, 0, e.stderr)
        self.assertRegex(e.stdout, r"(?m)^reinforced-earth design wall time [\d.]+ s")
        fattori = re.findall(r"(?m)^combination (\d+) (.*): sliding ([\d.-]+)\s+overturning ([\d.-]+)", e.stdout)
        self.assertEqual([int(c[0]) for c in fattori], [1, 2, 3, 4])
        testo = testo_libreoffice(f)
        for _, nome, _, _ in fattori:
            self.assertIn(nome.strip(), testo)
        # The report rounds the same ratios to two decimals at most.
        for sigla, colonna in (("Csd", 2), ("Csv", 3)):
            scritti = [float(v) for v in re.findall(r"%s\t([\d.-]+)" % sigla, testo)]
            self.assertEqual(scritti, [round(float(c[colonna]), 2) for c in fattori], sigla)

    def test_the_free_form_search_prints_its_critical_surface_and_its_counts(self):
        e = esegui("--ricerca-libera")
        self.assertEqual(e.returncode, 0, e.stderr)
        self.assertRegex(e.stdout, r"critical FS [\d.]+\s+surface( \([\d.-]+, [\d.-]+\)){4}\s+\(result 1 of \d+")
        numero = lambda modello: int(re.search(modello, e.stdout).group(1))
        analizzate = numero(r"trial surfaces analysed (\d+)")
        tenute = numero(r"kept (\d+), of which")
        self.assertGreater(tenute, 0)
        self.assertEqual(tenute + numero(r"inadmissible solution (\d+)") + numero(r"no usable factor (\d+)"),
                         analizzate)
        self.assertRegex(e.stdout, r"(?m)^trial surfaces per second \d+$")

    def test_failures_tell_and_exit_non_zero(self):
        senza_libreoffice = dict(os.environ, PATH="/nonexistent")
        casi = [
            ("docx without LibreOffice", [ESEMPIO, "--relazione", percorso("manca.docx")], senza_libreoffice,
             "needs LibreOffice", percorso("manca.docx")),
            ("typology not in the project", [ESEMPIO, "--terra-rinforzata", "3"], None,
             "typology 3 is not in the project", None),
            ("DXF into a missing folder", [ESEMPIO, "--dxf", percorso("manca/x.dxf")], None, "manca/x.dxf",
             percorso("manca/x.dxf")),
        ]
        for nome, argomenti, env, messaggio, file in casi:
            with self.subTest(nome):
                e = esegui(*argomenti, env=env)
                self.assertNotEqual(e.returncode, 0)
                self.assertIn(messaggio, e.stderr)
                if file:
                    self.assertFalse(os.path.exists(file))

    def test_without_flags_nothing_is_exported(self):
        prima = set(os.listdir(CARTELLA))
        e = esegui(ESEMPIO)
        self.assertEqual(e.returncode, 0, e.stderr)
        self.assertNotIn("DXF wall time", e.stdout)
        self.assertEqual(set(os.listdir(CARTELLA)), prima)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
