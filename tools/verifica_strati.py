#!/usr/bin/python3
"""Checks that the program's layers point one way.

    verifica_strati.py <targets file> <source folder>

The targets file is written by CMake at configure time (tests/CMakeLists.txt): for every target
of src/ and app/, its sources and its links as CMake holds them, so a file belongs to the same
target here as in the build. A header belongs to the target of the .cpp beside it; a header
without one to its folder's window target when its name is a window's (frm_*, *_window) and the
folder has one, else to the folder's first target.

It fails on:
  - a Qt header included by a file of a core target (model and the Qt-free subsystems);
  - an include of a file of a higher layer, or of a target the including target does not link
    (directly or through others);
  - a link to a target of a higher layer, a core target linking Qt, and two static libraries
    that need each other (a cycle among the links);
  - a target that the layer table below does not place.
The few headers of LIBERI may be included from anywhere, as long as they stay header-only and
include only the standard library.
"""
import os
import re
import sys

# The layers, lowest first. A target may include and link its own layer and those below; within
# a layer the links decide (and must not go round in a circle).
STRATI = [
    ("model", ["vardo_model"]),
    ("core", ["vardo_engine", "vardo_exchange", "vardo_soils", "vardo_seismic", "vardo_works",
              "vardo_reinforced", "vardo_report", "vardo_prefs", "vardo_trench", "vardo_dem",
              # The editor's Qt-free half: model-entry commands, tool rules, side-panel data.
              "vardo_editor"]),
    ("platform", ["vardo_platform"]),
    ("render", ["vardo_render"]),
    ("shell", ["vardo_shell", "vardo_print"]),
    ("windows", ["vardo_render_ui", "vardo_exchange_ui", "vardo_soils_ui", "vardo_seismic_ui",
                 "vardo_works_ui", "vardo_reinforced_ui", "vardo_report_ui", "vardo_prefs_ui",
                 "vardo_trench_ui", "vardo_dem_ui"]),
    ("editor", ["vardo_editor_ui"]),
    ("app", ["vardo_app", "vardo"]),
]
STRATI_SENZA_QT = {"model", "core"}

# Headers that any target may include although their folder's target sits higher: each must be
# header-only and include nothing but the standard library (checked below), so that it brings
# no dependency with it. An entry says why the header lives where it does.
LIBERI = {
    # The command ids by name, kept beside the ribbon's tables they number; the editor's Qt-free
    # rules (tool modes, canvas menus, keys) name the commands by them too.
    "shell/id_comandi.h",
}

RANGO = {t: i for i, (_, ts) in enumerate(STRATI) for t in ts}
NOME_STRATO = {t: nome for nome, ts in STRATI for t in ts}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def leggi_obiettivi(percorso):
    """{target: (sources, links)} from the file CMake wrote."""
    obiettivi = {}
    corrente = None
    for riga in open(percorso, encoding="utf-8"):
        riga = riga.rstrip("\n")
        chiave, _, valore = riga.partition(" ")
        if chiave == "target":
            corrente = valore
            obiettivi[corrente] = ([], [])
        elif chiave in ("sources", "links") and corrente:
            voci = [v for v in valore.split(";") if v]
            obiettivi[corrente][0 if chiave == "sources" else 1].extend(voci)
    return obiettivi


def nome_collegamento(voce):
    """The target name of a link entry ($<LINK_ONLY:x> and the like unwrapped)."""
    while voce.startswith("$<") and ":" in voce and voce.endswith(">"):
        voce = voce[voce.index(":") + 1:-1]
    return voce


def chiusura(collegamenti, t):
    visti, pila = set(), [t]
    while pila:
        for b in collegamenti.get(pila.pop(), ()):
            if b not in visti:
                visti.add(b)
                pila.append(b)
    return visti


def cerca_ciclo(collegamenti):
    """A list of targets that link round in a circle, or None."""
    stato, percorso = {}, []

    def visita(t):
        stato[t] = 1
        percorso.append(t)
        for b in sorted(collegamenti.get(t, ())):
            if stato.get(b) == 1:
                return percorso[percorso.index(b):] + [b]
            if b not in stato:
                trovato = visita(b)
                if trovato:
                    return trovato
        stato[t] = 2
        percorso.pop()
        return None

    for t in sorted(collegamenti):
        if t not in stato:
            trovato = visita(t)
            if trovato:
                return trovato
    return None


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    obiettivi = leggi_obiettivi(sys.argv[1])
    radice = os.path.realpath(sys.argv[2])
    sorgenti = os.path.join(radice, "src")
    errori = []

    # Only our own targets count; libraries from outside are checked by name (Qt).
    nostri = {t for t in obiettivi if t.startswith("vardo")}
    collegamenti = {}
    for t in sorted(nostri):
        voci = {nome_collegamento(v) for v in obiettivi[t][1]}
        collegamenti[t] = {v for v in voci if v in nostri and v != t}
        if t not in RANGO:
            errori.append(f"{t}: not placed in a layer (tools/verifica_strati.py, STRATI)")
            continue
        if NOME_STRATO[t] in STRATI_SENZA_QT:
            qt = sorted(v for v in voci if v.startswith("Qt"))
            if qt:
                errori.append(f"{t}: a core target links {', '.join(qt)}")
        for b in sorted(collegamenti[t]):
            if b in RANGO and RANGO[b] > RANGO[t]:
                errori.append(f"{t} links {b}, a higher layer ({NOME_STRATO[b]})")
    ciclo = cerca_ciclo(collegamenti)
    if ciclo:
        errori.append("static libraries that need each other: " + " -> ".join(ciclo))

    # File -> target, from the targets' own sources.
    del_file = {}
    for t in nostri:
        for s in obiettivi[t][0]:
            if s.endswith(".cpp"):
                del_file[os.path.realpath(os.path.join(sorgenti, s))] = t
    obiettivi_cartella = {}
    for percorso, t in sorted(del_file.items()):
        obiettivi_cartella.setdefault(os.path.dirname(percorso), set()).add(t)

    def obiettivo(percorso):
        if percorso in del_file:
            return del_file[percorso]
        base, est = os.path.splitext(percorso)
        if est == ".h" and base + ".cpp" in del_file:
            return del_file[base + ".cpp"]
        cartella = os.path.dirname(percorso)
        nomi = sorted(obiettivi_cartella.get(cartella, ()))
        if not nomi:
            return None
        nome = os.path.basename(percorso)
        finestre = [n for n in nomi if n.endswith("_ui")]
        if finestre and (nome.startswith("frm_") or base.endswith("_window")):
            return finestre[0]
        nuclei = [n for n in nomi if not n.endswith("_ui")]
        return (nuclei or nomi)[0]

    for nome in sorted(LIBERI):
        percorso = os.path.join(sorgenti, nome)
        if not os.path.isfile(percorso) or os.path.isfile(os.path.splitext(percorso)[0] + ".cpp"):
            errori.append(f"src/{nome}: a free header must exist and have no .cpp")
            continue
        for numero, riga in enumerate(open(percorso, encoding="utf-8", errors="replace"), 1):
            m = INCLUDE.match(riga)
            if m and (m.group(1) == '"' or re.match(r"Q[A-Za-z]|qt", m.group(2))):
                errori.append(f"src/{nome}:{numero}: a free header includes {m.group(2)}")

    def risolvi(nome):
        for base in (sorgenti, radice):
            p = os.path.realpath(os.path.join(base, nome))
            if os.path.isfile(p):
                return p
        return None

    file_programma = []
    for cartella in (sorgenti, os.path.join(radice, "app")):
        for su, _, nomi in os.walk(cartella):
            file_programma += [os.path.join(su, n) for n in nomi if n.endswith((".h", ".cpp"))]
    for percorso in sorted(file_programma):
        percorso = os.path.realpath(percorso)
        t = obiettivo(percorso)
        relativo = os.path.relpath(percorso, radice)
        if t is None or t not in RANGO:
            continue
        for numero, riga in enumerate(open(percorso, encoding="utf-8", errors="replace"), 1):
            m = INCLUDE.match(riga)
            if not m:
                continue
            parentesi, nome = m.groups()
            dove = f"{relativo}:{numero}"
            if parentesi == "<":
                if NOME_STRATO[t] in STRATI_SENZA_QT and re.match(r"Q[A-Za-z]|qt", nome):
                    errori.append(f"{dove}: Qt header <{nome}> in the core target {t}")
                continue
            incluso = risolvi(nome)
            if not incluso:
                continue
            t2 = obiettivo(incluso)
            if t2 is None or t2 == t or nome in LIBERI:
                continue
            if t2 not in RANGO:
                continue  # reported above
            if RANGO[t2] > RANGO[t]:
                errori.append(f"{dove}: {t} ({NOME_STRATO[t]}) includes {nome} of {t2}, "
                              f"a higher layer ({NOME_STRATO[t2]})")
            elif t2 not in chiusura(collegamenti, t):
                errori.append(f"{dove}: {t} includes {nome} of {t2}, which it does not link")

    for e in errori:
        print(e)
    if errori:
        print(f"{len(errori)} layer fault(s)")
        return 1
    print(f"layers: {len(nostri)} targets, {len(file_programma)} files, all arrows point down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
