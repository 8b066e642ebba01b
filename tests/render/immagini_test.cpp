/*
 * Checks a picture cache that turns a file path into a positive index, and an index into a picture
 * or a stored name. The cache outlives each test, so counts are compared with a value read
 * beforehand, and the fixture's temporary folder keeps the paths of different tests apart. The
 * last test reaches the same entries through the model's own lookup, which needs the cache
 * installed first.
 */
#include "render/immagini.h"

#include <sys/stat.h>

#include <fstream>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/linee_sezione.h"

namespace vardo {
namespace {

// The cache lives as long as the process: every test works on names of its own folder.
class CacheImmaginiTest : public ::testing::Test {
 protected:
  // Builds the path only and creates nothing, so it also serves for names that must not exist.
  std::string Percorso(const char* nome) const { return dir.filePath(nome).toStdString(); }
  // Writes a 3 x 2 picture over any file of that name. The format is given explicitly, so the
  // content is BMP even under a name such as notes.jpg.
  std::string Picture(const char* nome, QColor colore) const {
    QImage q(3, 2, QImage::Format_RGB32);
    q.fill(colore);
    const std::string p = Percorso(nome);
    EXPECT_TRUE(q.save(QString::fromStdString(p), "BMP"));
    return p;
  }
  QTemporaryDir dir;
};

// The mask drops the top byte, so only the 24 colour bits are compared; a missing picture gives a
// value that none of the expected colours has.
uint32_t PrimoPixel(const Immagine* i) { return i ? i->Pixel.at(0) & 0xFFFFFFu : 0xDEADu; }

TEST_F(CacheImmaginiTest, APathFindsItsEntryWhateverTheCaseAndIsLoadedOnce) {
  const std::string p = Picture("TEXTURE.BMP", Qt::red);
  const int32_t prima = NumeroImmaginiCache();
  const int32_t i = CercaCaricaImmagine(p);
  // Indices start at 1, so a new entry's index equals the new count and 0 stays free to mean
  // failure.
  ASSERT_EQ(i, prima + 1);
  EXPECT_EQ(NomeImmagineCache(i), QString::fromStdString(p).toUpper().toStdString());
  ASSERT_NE(ImmagineCache(i), nullptr);
  EXPECT_EQ(ImmagineCache(i)->Larghezza, 3);
  EXPECT_EQ(PrimoPixel(ImmagineCache(i)), 0xFF0000u);

  // The lower-case name (no such file on this file system) finds the same entry.
  const std::string minuscolo = QString::fromStdString(p).toLower().toStdString();
  EXPECT_EQ(CercaCaricaImmagine(minuscolo), i);
  // A picture changed on disk keeps its first content.
  Picture("TEXTURE.BMP", Qt::blue);
  EXPECT_EQ(CercaCaricaImmagine(p), i);
  EXPECT_EQ(PrimoPixel(ImmagineCache(i)), 0xFF0000u);
  EXPECT_EQ(NumeroImmaginiCache(), prima + 1);
}

TEST_F(CacheImmaginiTest, WhatIsNoRegularFileGivesZeroAndAddsNothing) {
  const std::string fifo = Percorso("pipe.bmp");
  // Opening a pipe that has no writer blocks, and /dev/zero has no end, so the file type must be
  // checked before reading or this test hangs.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string cartella = Percorso("folder.bmp");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(cartella)));
  const int32_t prima = NumeroImmaginiCache();
  for (const std::string& p :
       {Percorso("missing.bmp"), fifo, cartella, std::string(), std::string("/dev/zero")}) {
    EXPECT_EQ(CercaCaricaImmagine(p), 0) << p;
  }
  EXPECT_EQ(NumeroImmaginiCache(), prima);
  EXPECT_EQ(ImmagineCache(0), nullptr);
  EXPECT_EQ(ImmagineCache(prima + 1), nullptr);
  EXPECT_EQ(NomeImmagineCache(prima + 1), "");
}

TEST_F(CacheImmaginiTest, AFileThatIsNoPictureKeepsItsEntryWithoutAPicture) {
  const std::string p = Percorso("notes.jpg");
  std::ofstream(p) << "not a picture at all";
  const int32_t i = CercaCaricaImmagine(p);
  // A positive index does not promise a picture: callers still have to test the pointer for null.
  ASSERT_GT(i, 0);
  EXPECT_EQ(ImmagineCache(i), nullptr);
  // Later lookups find the entry; the file is not read again, even once it is a picture.
  QFile::remove(QString::fromStdString(p));
  Picture("notes.jpg", Qt::green);
  const int32_t dopo = NumeroImmaginiCache();
  EXPECT_EQ(CercaCaricaImmagine(p), i);
  EXPECT_EQ(ImmagineCache(i), nullptr);
  EXPECT_EQ(NumeroImmaginiCache(), dopo);
}

TEST_F(CacheImmaginiTest, PatternFormatsOfTheUsersFilesAreRead) {
  for (const char* formato : {"BMP", "JPG", "PNG"}) {
    QImage q(4, 4, QImage::Format_RGB32);
    q.fill(Qt::black);
    const std::string p = Percorso((std::string("pattern.") + formato).c_str());
    ASSERT_TRUE(q.save(QString::fromStdString(p), formato)) << formato;
    const Immagine* figura = ImmagineDaFile(p);
    ASSERT_NE(figura, nullptr) << formato;
    EXPECT_EQ(figura->Larghezza, 4) << formato;
  }
  // Qt reads GIF but does not write it: a 1 x 1 picture byte by byte.
  const char gif[] =
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
      "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b";
  const std::string p = Percorso("pattern.gif");
  // The length comes from sizeof, less the closing NUL, because the data itself contains zero
  // bytes. The temporary stream closes at the end of the statement, so the file is complete before
  // it is loaded.
  std::ofstream(p, std::ios::binary).write(gif, sizeof gif - 1);
  const Immagine* figura = ImmagineDaFile(p);
  ASSERT_NE(figura, nullptr);
  EXPECT_EQ(figura->Larghezza, 1);
}

TEST_F(CacheImmaginiTest, TheModelsPictureCheckGoesThroughTheCacheOnceInstalled) {
  const std::string p = Picture("RASTER.BMP", Qt::red);
  InstallaCercaImmagineCache();
  const int32_t i = CercaImmagine(p);
  EXPECT_EQ(i, CercaCaricaImmagine(p));
  EXPECT_EQ(NomeImmagineCache(i), QString::fromStdString(p).toUpper().toStdString());
  EXPECT_EQ(CercaImmagine(Percorso("missing.bmp")), 0);
  // The hook is global, so it is removed for the tests that follow.
  InstallaCercaImmagine(nullptr);
}

}  // namespace
}  // namespace vardo
