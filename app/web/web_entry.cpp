// The page's one door into the core: a roster's bytes in; the boxes' texts and the two files'
// bytes out. The core runs as the run button runs it, in a working directory of its own in the
// module's memory, so its files are read and written through the same calls as on a desktop.
#include "app/web/web_entry.h"

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/web/results_json.h"
#include "common/cp932_to_utf8.h"
#include "common/line_reader.h"
#include "common/message_box.h"
#include "common/utf8_to_cp932.h"
#include "results/read_results.h"
#include "roster/roster_code.h"
#include "roster/roster_loader.h"
#include "tournament/output_files.h"
#include "tournament/run.h"

namespace pelmora {

namespace {

constexpr const char* kWorkDir = "/pelmora";

struct TWebBox {
  std::string Text;  // UTF-8, for the page to show
  bool IsError;
  const char* Kind;  // which of the program's boxes it is, for the page to explain
};

// A file's bytes, read into room that nothing fills first: the battle log of a hundred
// characters is twelve megabytes.
struct TWebFileBytes {
  std::unique_ptr<char[]> Bytes;
  std::size_t Size = 0;
};

struct TWebRun {
  std::vector<TWebBox> Boxes;
  bool FilesWritten = false;
  TWebFileBytes Files[kWebFileCount];
};

TWebRun LastRun;

// The model of the last files read, in the form the page takes it.
struct TWebResults {
  TResultsModel Model;
  std::string Json;
  std::vector<std::int32_t> Matches;
};

TWebResults LastResults;

// The last text PelmoraDecodeRoster or PelmoraEncodeShiftJis gave, and what the decoding found.
std::string LastConverted;
struct TWebDecoding {
  bool Utf8 = false;
  TSplitNotes Notes;
};
TWebDecoding LastDecoding;

// Reads the pair into LastResults; the report is the file that begins as one does.
int ReadPair(std::string_view first, std::string_view second) {
  LastResults = TWebResults{};
  std::optional<int> report = ReportOfPair(first, second);
  TResultsReading reading{TResultsRefusal::Report};
  if (report)
    reading = *report == 0 ? ReadResults(first, second, LastResults.Model)
                           : ReadResults(second, first, LastResults.Model);
  if (!reading) {
    LastResults.Json = RefusalJson(reading);
    return 0;
  }
  LastResults.Json = ResultsJson(LastResults.Model, *report);
  LastResults.Matches = MatchIndex(LastResults.Model);
  return 1;
}

std::string_view BytesOf(const TWebFileBytes& file) { return {file.Bytes.get(), file.Size}; }

// Every run starts in the same folder with the roster given (or none). The files of the run before
// stay, with the room they took, which this run's files use again: they come out only when this
// run has said that it wrote them whole.
void PrepareWorkDir() {
  std::filesystem::create_directories(kWorkDir);
  if (::chdir(kWorkDir) != 0) throw std::system_error(errno, std::generic_category(), kWorkDir);
  std::filesystem::remove(std::filesystem::path(kRosterFileName));
}

// The roster as bytes in memory, written into the folder (size -1: none).
void PutRoster(const char* roster, int size) {
  PrepareWorkDir();
  if (size >= 0) std::ofstream(std::filesystem::path(kRosterFileName), std::ios::binary).write(roster, size);
}

// The roster as a file elsewhere in the module's file system, linked into the folder under the
// roster's name: it is read where it is.
void LinkRoster(const char* path) {
  PrepareWorkDir();
  std::filesystem::create_symlink(path, std::filesystem::path(kRosterFileName));
}

TWebFileBytes TakeFile(const char* name) {
  TWebFileBytes file;
  std::ifstream in(name, std::ios::binary);
  in.seekg(0, std::ios::end);
  file.Size = static_cast<std::size_t>(in.tellg());
  file.Bytes.reset(new char[file.Size]);
  in.seekg(0);
  in.read(file.Bytes.get(), static_cast<std::streamsize>(file.Size));
  if (in.gcount() != static_cast<std::streamsize>(file.Size))
    throw std::runtime_error(std::string(name) + " was cut short");
  return file;
}

// The error box of the desktop windows, for an error that stops the run.
void RecordError(std::string_view message) {
  LastRun.Boxes.push_back({Cp932ToUtf8(ErrorBoxText(message)), true, "error"});
}

// Runs the run button's command with the roster that putRoster puts in place, and returns the
// number of boxes it showed.
template <class TPutRoster>
int RunWithRoster(TPutRoster putRoster) {
  LastRun = TWebRun{};
  TMessageBoxPresenter before = SetMessageBoxPresenter([](std::string_view text) {
    LastRun.Boxes.push_back({Cp932ToUtf8(text), false, MessageKind(text)});
  });
  try {
    putRoster();
    RunFromRosterFile();
    // Both files are complete exactly when the run has said so in its last box.
    LastRun.FilesWritten =
        !LastRun.Boxes.empty() && LastRun.Boxes.back().Text == Cp932ToUtf8(kClosingMessage);
  } catch (const std::exception& error) {
    RecordError(error.what());
  } catch (...) {
    RecordError("Unknown error");
  }
  SetMessageBoxPresenter(std::move(before));
  if (LastRun.FilesWritten) {
    LastRun.Files[kWebResultFile] = TakeFile(kResultFileName);
    LastRun.Files[kWebBattleLogFile] = TakeFile(kBattleLogFileName);
  }
  return static_cast<int>(LastRun.Boxes.size());
}

// Keeps bytes for PelmoraConvertedBytes: their size, or -1 where there are none.
int Converted(std::optional<std::string> bytes) {
  LastConverted = bytes.value_or(std::string());
  return bytes ? static_cast<int>(LastConverted.size()) : -1;
}

}  // namespace

}  // namespace pelmora

using namespace pelmora;

extern "C" {

int PelmoraRun(const char* roster, int size) {
  return RunWithRoster([roster, size] { PutRoster(roster, size); });
}

int PelmoraRunFile(const char* path) {
  return RunWithRoster([path] { LinkRoster(path); });
}

const char* PelmoraBoxText(int index) { return LastRun.Boxes.at(index).Text.c_str(); }

int PelmoraBoxIsError(int index) { return LastRun.Boxes.at(index).IsError ? 1 : 0; }

const char* PelmoraBoxKind(int index) { return LastRun.Boxes.at(index).Kind; }

int PelmoraFilesWritten() { return LastRun.FilesWritten ? 1 : 0; }

const char* PelmoraFileBytes(int file) { return LastRun.Files[file].Bytes.get(); }

int PelmoraFileSize(int file) { return static_cast<int>(LastRun.Files[file].Size); }

void PelmoraReleaseFiles() {
  for (TWebFileBytes& file : LastRun.Files) file = TWebFileBytes{};
}

const char* PelmoraFileName(int file) {
  return file == kWebResultFile ? kResultFileName : kBattleLogFileName;
}

const char* PelmoraRosterFileName() { return reinterpret_cast<const char*>(kRosterFileName.data()); }

int PelmoraReadResults(const char* first, int firstSize, const char* second, int secondSize) {
  return ReadPair({first, static_cast<std::size_t>(firstSize)},
                  {second, static_cast<std::size_t>(secondSize)});
}

int PelmoraDecodeRoster(const char* bytes, int size) {
  std::string_view roster(bytes, static_cast<std::size_t>(size));
  TSplitNotes notes;
  std::vector<std::string> lines = SplitLines(roster, &notes);
  LastDecoding = {IsUtf8Roster(lines), notes};
  LastConverted.clear();
  for (const std::string& line : lines) {
    if (&line != lines.data()) LastConverted += '\n';
    LastConverted += LastDecoding.Utf8 ? line : Cp932ToUtf8(line);
  }
  return static_cast<int>(LastConverted.size());
}

int PelmoraDecodedAsUtf8() { return LastDecoding.Utf8 ? 1 : 0; }

int PelmoraDecodedLoneCarriageReturns() { return static_cast<int>(LastDecoding.Notes.LoneCarriageReturns); }

int PelmoraDecodedEndedAtMark() { return LastDecoding.Notes.EndedAtMark ? 1 : 0; }

int PelmoraEncodeShiftJis(const char* utf8, int size) {
  LastConverted.clear();
  if (Utf8ToCp932({utf8, static_cast<std::size_t>(size)}, LastConverted)) return -1;
  return static_cast<int>(LastConverted.size());
}

const char* PelmoraConvertedBytes() { return LastConverted.data(); }

int PelmoraRosterCode(const char* roster, int size) {
  return Converted(RosterCode({roster, static_cast<std::size_t>(size)}));
}

int PelmoraRosterFromCode(const char* code, int size) {
  return Converted(RosterFromCode({code, static_cast<std::size_t>(size)}));
}

const char* PelmoraCheckRoster(const char* text, int size) {
  static std::string json;
  // Past the roster's last slot and as many lines again, a line is counted, not checked: a text of
  // ten thousand lines is checked as fast as a roster.
  json = RosterCheckJson(CheckRoster({text, static_cast<std::size_t>(size)}, 2 * kRosterCapacity));
  return json.c_str();
}

int PelmoraBeginsAsReport(const char* bytes, int size) {
  return BeginsAsReport({bytes, static_cast<std::size_t>(size)}) ? 1 : 0;
}

int PelmoraReadRunResults() {
  return ReadPair(BytesOf(LastRun.Files[kWebResultFile]), BytesOf(LastRun.Files[kWebBattleLogFile]));
}

const char* PelmoraResultsJson() { return LastResults.Json.c_str(); }

const unsigned char* PelmoraResultsMarks() {
  return reinterpret_cast<const unsigned char*>(LastResults.Model.Marks.data());
}

const int* PelmoraResultsMatches() { return LastResults.Matches.data(); }

const char* PelmoraRosterFormat() {
  static const std::string json = RosterFormatJson();
  return json.c_str();
}

const char* PelmoraErrorBoxText(const char* message) {
  static std::string text;
  text = ErrorBoxText(message);
  return text.c_str();
}

}  // extern "C"
