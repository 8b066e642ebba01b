#pragma once
// What the DXF tests share: a scratch folder, the lines of a file, and the ezdxf scripts run
// by Debian's python3.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vardo::test {

inline std::string LeggiByte(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void ScriviByte(const std::string& percorso, const std::string& byte) {
  std::ofstream f(percorso, std::ios::binary);
  f << byte;
}

// The lines of a file written with CR LF; a line not ended so is reported as a failure.
inline std::vector<std::string> Righe(const std::string& byte) {
  std::vector<std::string> r;
  std::size_t i = 0;
  while (i < byte.size()) {
    const std::size_t f = byte.find("\r\n", i);
    if (f == std::string::npos) {
      ADD_FAILURE() << "line without CR LF: " << byte.substr(i);
      break;
    }
    r.push_back(byte.substr(i, f - i));
    i = f + 2;
  }
  return r;
}

struct EsitoPython {
  int codice = -1;
  std::string uscita;
  std::string errori;
};

// Runs a script of this folder with Debian's python3; a python3 without ezdxf fails the test.
inline EsitoPython Python(const std::string& script, const QStringList& argomenti) {
  QProcess verifica;
  verifica.start(VARDO_PYTHON, {"-c", "import ezdxf"});
  verifica.waitForFinished(60000);
  if (verifica.exitCode() != 0) {
    ADD_FAILURE() << VARDO_PYTHON << " cannot import ezdxf (install python3-ezdxf): "
                  << verifica.readAllStandardError().toStdString();
    return {};
  }
  QProcess p;
  QStringList a{QString::fromStdString(std::string(VARDO_SCRIPT_DXF) + "/" + script)};
  a << argomenti;
  p.start(VARDO_PYTHON, a);
  p.waitForFinished(120000);
  EsitoPython e;
  e.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  e.uscita = p.readAllStandardOutput().toStdString();
  e.errori = p.readAllStandardError().toStdString();
  return e;
}

// What ezdxf reads in a file (dxf_controlla.py).
inline QJsonObject LettoDaEzdxf(const std::string& percorso) {
  const EsitoPython e = Python("dxf_controlla.py", {QString::fromStdString(percorso)});
  EXPECT_EQ(e.codice, 0) << e.errori;
  return QJsonDocument::fromJson(QByteArray::fromStdString(e.uscita)).object();
}

// A drawing made by ezdxf (dxf_genera.py).
inline void GeneraConEzdxf(const std::string& tipo, const std::string& percorso) {
  const EsitoPython e =
      Python("dxf_genera.py", {QString::fromStdString(tipo), QString::fromStdString(percorso)});
  ASSERT_EQ(e.codice, 0) << e.errori;
}

class CartellaDxf : public ::testing::Test {
 protected:
  std::string Percorso(const std::string& nome) const {
    return (std::filesystem::path(dir_.path().toStdString()) / nome).string();
  }
  QTemporaryDir dir_;
};

}  // namespace vardo::test
