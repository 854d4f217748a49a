// qk find over a catalog of 100,000 entries with realistic descriptions, as
// whole processes, beside grep -i -c of the same words over qk export --csv
// of the same catalog (several words: one grep a word, chained), and beside
// grep printing those lines, for qk find printing its table. grep runs in the
// C locale, which folds only A-Z, as the words here need.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/catalog_file.h"
#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 100000;
constexpr int kGroups = 20;

const char* const kWords[] = {
    "liest",     "schreibt",  "Puffer",     "Datei",      "Zeilen",     "Netzwerk",
    "Verbindung", "Fehler",   "pr\xFC" "ft", "Gr\xF6\xDF" "e", "Speicher", "Socket",
    "Ereignis",  "Fenster",   "Dialog",     "Baum",       "Liste",      "Z\xE4hler",
    "\xDC" "bersicht", "\xF6" "ffnet", "schlie\xDF" "t", "Protokoll", "Einstellungen",
    "Katalog",   "Tabelle",   "Suche",      "Schl\xFC" "ssel", "Wert", "sortiert",
    "Eintrag",   "Gruppe",    "Ordner",     "Pfad",       "mit",        "und",
    "der",       "die",       "das",        "f\xFC" "r", "aus",         "nach",
    "Zeichen",   "Kodierung", "Stapel",     "Warteschlange", "Thread",  "Sperre",
    "Zeitgeber", "Ausgabe",   "Eingabe",    "Konsole",    "Grafik",     "Bild",
    "komprimiert", "entpackt", "Pr\xFC" "fsumme", "Version", "alt", "neu"};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

// A fixed sequence, so every run measures the same catalog.
class Sequence {
 public:
  uint32_t next(uint32_t below) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % below;
  }

 private:
  uint32_t state_ = 12345;
};

// 5 to 34 words, now and then a line break: about 200 bytes.
std::string description(Sequence& random) {
  std::string text;
  const uint32_t words = 5 + random.next(30);
  for (uint32_t k = 0; k < words; ++k) {
    if (k > 0) text += random.next(12) == 0 ? "\r\n" : " ";
    text += kWords[random.next(kWordCount)];
  }
  return text + ".";
}

// The catalog and its CSV export, made once for the whole run and removed
// at its end.
class FindFixture {
 public:
  FindFixture() : root_(fs::temp_directory_path() / "qk-find-bench") {
    fs::remove_all(root_);
    fs::create_directories(root_);
    qk::Catalog catalog;
    Sequence random;
    for (int g = 0; g < kGroups; ++g) qk::addGroup(catalog, "Gruppe " + std::to_string(g));
    for (int n = 0; n < kEntries; ++n) {
      qk::CatalogEntry& entry = qk::addEntry(catalog);
      entry.name = std::string(kWords[random.next(kWordCount)]) + "_" + std::to_string(n) + ".c";
      entry.location = ".\\src\\modul" + std::to_string(n / 1000) + "\\" + entry.name;
      entry.typeCode = 5;
      entry.description = description(random);
      entry.modified = 1236262029 + n;
      entry.lineCount = static_cast<int32_t>(random.next(2000));
      entry.author = random.next(3) == 0 ? "Max Muster" : "Erika M\xFCller";
      entry.groupId = static_cast<int32_t>(random.next(kGroups + 1)) - 1;
    }
    std::unique_ptr<qk::System> system = qk::makeSystem();
    qk::writeCatalogFile(*system, catalog, catalogPath(), false);
    run("'" + std::string(QK_PROGRAM) + "' export -c '" + catalogPath() + "' --csv > '" +
        csvPath() + "'");
  }
  ~FindFixture() { fs::remove_all(root_); }

  std::string catalogPath() const { return (root_ / "bench.ksf").string(); }
  std::string csvPath() const { return (root_ / "bench.csv").string(); }
  // Where every command's output goes: a file, since GNU grep stops at the
  // first match when its output is /dev/null.
  std::string outputPath() const { return (root_ / "out.txt").string(); }

  static void run(const std::string& command) {
    if (std::system(command.c_str()) == -1) std::abort();
  }

 private:
  fs::path root_;
};

FindFixture& fixture() {
  static FindFixture instance;
  return instance;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += " " + word;
  return text;
}

const std::vector<std::string> kOneWord = {"verbindung"};
const std::vector<std::string> kThreeWords = {"netzwerk", "FEHLER", "puffer"};

void runCommand(benchmark::State& state, const std::string& command) {
  const std::string toFile = command + " > '" + fixture().outputPath() + "'";
  FindFixture::run(toFile);  // once untimed, so the files are in the cache
  for (auto _ : state) FindFixture::run(toFile);
}

void qkFind(benchmark::State& state, const std::vector<std::string>& words, const char* options) {
  runCommand(state, "'" + std::string(QK_PROGRAM) + "' find " + options + " -c '" +
                        fixture().catalogPath() + "'" + joined(words));
}

// One grep per word, chained: the lines holding every word, printed.
std::string grepLines(const std::vector<std::string>& words) {
  std::string command = "LC_ALL=C grep -i " + words.front() + " '" + fixture().csvPath() + "'";
  for (size_t k = 1; k < words.size(); ++k) command += " | LC_ALL=C grep -i " + words[k];
  return command;
}

// The same, the last one counting (for one word, grep -i -c alone).
void grepCount(benchmark::State& state, const std::vector<std::string>& words) {
  if (words.size() == 1) {
    runCommand(state, "LC_ALL=C grep -i -c " + words.front() + " '" + fixture().csvPath() + "'");
  } else {
    runCommand(state, grepLines(words) + " | LC_ALL=C grep -c .");
  }
}

// The lines themselves, the baseline for printing the table.
void grepPrint(benchmark::State& state, const std::vector<std::string>& words) {
  runCommand(state, grepLines(words));
}

void BM_QkFindTable_OneWord(benchmark::State& state) { qkFind(state, kOneWord, ""); }
void BM_QkFindCount_OneWord(benchmark::State& state) { qkFind(state, kOneWord, "--count"); }
void BM_GrepCount_OneWord(benchmark::State& state) { grepCount(state, kOneWord); }
void BM_GrepLines_OneWord(benchmark::State& state) { grepPrint(state, kOneWord); }
void BM_QkFindTable_ThreeWords(benchmark::State& state) { qkFind(state, kThreeWords, ""); }
void BM_QkFindCount_ThreeWords(benchmark::State& state) { qkFind(state, kThreeWords, "--count"); }
void BM_GrepCount_ThreeWords(benchmark::State& state) { grepCount(state, kThreeWords); }
void BM_GrepLines_ThreeWords(benchmark::State& state) { grepPrint(state, kThreeWords); }

BENCHMARK(BM_QkFindTable_OneWord)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_QkFindCount_OneWord)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_GrepCount_OneWord)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_GrepLines_OneWord)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_QkFindTable_ThreeWords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_QkFindCount_ThreeWords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_GrepCount_ThreeWords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_GrepLines_ThreeWords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
