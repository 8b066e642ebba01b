"""Reads a DXF file with ezdxf, audits it and prints what it holds as JSON."""
import json
import sys

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode


def xy(v):
    return [float(v[0]), float(v[1])]


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    out = {"errors": [str(e.message) for e in auditor.errors], "entities": [],
           "layers": [{"name": decode_dxf_unicode(l.dxf.name), "color": l.dxf.color} for l in doc.layers]}
    for e in doc.modelspace():
        t = e.dxftype()
        d = {"type": t, "layer": decode_dxf_unicode(e.dxf.layer)}
        if e.dxf.hasattr("color"):
            d["color"] = e.dxf.color
        if t == "LINE":
            d["p"] = [xy(e.dxf.start), xy(e.dxf.end)]
        elif t in ("ARC", "CIRCLE"):
            d["p"] = [xy(e.dxf.center)]
            d["r"] = e.dxf.radius
            if t == "ARC":
                d["a"] = [e.dxf.start_angle, e.dxf.end_angle]
        elif t == "TEXT":
            d["p"] = [xy(e.dxf.insert)]
            d["text"] = decode_dxf_unicode(e.dxf.text)
            d["h"] = e.dxf.height
            d["rot"] = e.dxf.rotation
            d["halign"] = e.dxf.halign
            if e.dxf.hasattr("align_point"):
                d["align"] = xy(e.dxf.align_point)
        elif t == "POLYLINE":
            d["p"] = [xy(v.dxf.location) for v in e.vertices]
        out["entities"].append(d)
    print(json.dumps(out))


if __name__ == "__main__":
    main()
