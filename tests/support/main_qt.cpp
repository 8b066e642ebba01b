// Test entry for suites that touch Qt: one QApplication for the whole run, off-screen, with the
// user's configuration and cache folders pointed at a fresh folder so no test reads or writes
// the real preference, style or snapshot files.
#include <cstdlib>

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir casa;
  if (casa.isValid()) {
    setenv("XDG_CONFIG_HOME", (casa.path() + "/config").toLocal8Bit().constData(), 1);
    setenv("XDG_CACHE_HOME", (casa.path() + "/cache").toLocal8Bit().constData(), 1);
  }
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("VardoTest");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
