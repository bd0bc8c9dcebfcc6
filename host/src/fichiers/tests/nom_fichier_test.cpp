/*
 * Table tests for the two name helpers. nettoyerNomFichier turns a name from the page into one
 * plain component or the given default, and nomRefuseParWindows answers a message for names
 * Windows would not keep as given.
 */
#include "fichiers/nom_fichier.hpp"

#include <gtest/gtest.h>

namespace zivaro::fichiers {
namespace {

// One case: the input, the default to fall back to, and the expected result.
struct CasNettoyage {
  const char* entree;
  const char* defaut;
  const char* attendu;
};

TEST(NettoyerNomFichier, SuitLesQuatreRegles) {
  // From these cases: separators, the characters :*?"<>|, tab, newline and each non-ASCII code
  // point become '_'. Only spaces and dots are stripped from the ends, spaces first. A name
  // containing '..', or one left empty, gives the default.
  const CasNettoyage cas[] = {
      // Climbing out of the folder keeps no separator and falls back to the default.
      {"../../dossier/fichier.pdf", "document-zivaro.pdf", "document-zivaro.pdf"},
      {"..\\..\\dossier\\fichier.pdf", "document-zivaro.pdf", "document-zivaro.pdf"},
      {"/etc/passwd", "document-zivaro.pdf", "_etc_passwd"},
      {"C:\\Windows\\x.pdf", "document-zivaro.pdf", "C__Windows_x.pdf"},
      // One "_" per accented letter, however many bytes it takes; spaces stay.
      {"été ça à.pdf", "document-zivaro.pdf", "_t_ _a _.pdf"},
      {"Reçu n°1.csv", "document-zivaro.pdf", "Re_u n_1.csv"},
      {"facture 😀.pdf", "d", "facture _.pdf"},
      {"a:b*c?d\"e<f>g|h", "d", "a_b_c_d_e_f_g_h"},
      // Blanks and dots at the ends.
      {"   ", "document-zivaro.pdf", "document-zivaro.pdf"},
      {"...", "document-zivaro.pdf", "document-zivaro.pdf"},
      {"", "document-zivaro.pdf", "document-zivaro.pdf"},
      {"  .cache.  ", "d", "cache"},
      {".. x", "d", " x"},  // trimmed before the dots go
      {"\tnom.pdf\n", "d", "_nom.pdf_"},
      {"a..b.pdf", "d", "d"},
      {"a.b.c.pdf", "d", "a.b.c.pdf"},
      {"projet-ex_1 v2.pdf", "d", "projet-ex_1 v2.pdf"},
      // The folder name.
      {"", "ZIVARO", "ZIVARO"},
      {"ZIVARO Orbelle Pro", "ZIVARO", "ZIVARO Orbelle Pro"},
      {"ZIVARO/../..", "ZIVARO", "ZIVARO"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(nettoyerNomFichier(c.entree, c.defaut), c.attendu) << "entrée « " << c.entree << " »";
  }
}

TEST(NomRefuseParWindows, PeripheriquesEtFinsQueWindowsRetire) {
  // Device stems in any letter case, alone, before the first dot or before trailing spaces, are
  // refused, as is any name ending in a dot or a space.
  const char* refuses[] = {
      "CON",       "con",      "Prn",  "AUX",      "NUL",      "nul",        "COM1",
      "com9",      "COM0",     "LPT1", "lpt9",     "CON.pdf",  "nul.tar.gz", "aux.csv",
      "COM3.json", "CON .pdf", "NUL ", "rapport.", "rapport ", "rapport. ",  "a .",
  };
  for (const char* n : refuses) EXPECT_NE(nomRefuseParWindows(n), std::nullopt) << n;

  // A device word with more characters joined to it, or not at the start, is accepted, as are
  // ordinary names.
  const char* acceptes[] = {
      "CONSOLE.pdf",
      "CON_1.pdf",
      "PRN-2025.csv",
      "AUXILIAIRE",
      "NULL",
      "COM10",
      "COM",
      "LPT",
      "LPT1x.pdf",
      "X.CON",
      "mon CON.pdf",
      " x",
      "ZIVARO Orbelle Pro",
      "document-zivaro.pdf",
      "a.b.c.pdf",
  };
  for (const char* n : acceptes) EXPECT_EQ(nomRefuseParWindows(n), std::nullopt) << n;

  // The message quotes the name exactly as given.
  EXPECT_EQ(nomRefuseParWindows("CON.pdf"), "« CON.pdf » est un nom de périphérique réservé par Windows");
}

}  // namespace
}  // namespace zivaro::fichiers
