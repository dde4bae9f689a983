// The page's one door into the core, called from the worker through the module's exports.
#pragma once

namespace pelmora {

// The files a run gives back, in the order the run writes them.
enum TWebFile { kWebResultFile = 0, kWebBattleLogFile = 1, kWebFileCount = 2 };

}  // namespace pelmora

extern "C" {

// Runs the run button's command on the roster file's bytes (size -1: there is no roster file)
// and returns the number of boxes it showed. Nothing escapes: an error that stops the run is
// its last box, the error box.
int PelmoraRun(const char* roster, int size);

// The same with the roster file at path in the module's file system (a file the worker mounted
// there), read where it is, block by block, as the core reads any roster file.
int PelmoraRunFile(const char* path);

// The text of a box of the last run, as UTF-8, and whether it is the error box.
const char* PelmoraBoxText(int index);
int PelmoraBoxIsError(int index);

// Which box it is, for the page to explain it: "error", "closing", "rosterReadFailed",
// "skillError", "colonError", "noNameError", "charaError", "noSjisChar" (a character a roster
// saved as UTF-8 holds and Shift_JIS lacks) or "other".
const char* PelmoraBoxKind(int index);

// Whether the last run completed both files; then their bytes, as the run wrote them.
int PelmoraFilesWritten();
const char* PelmoraFileBytes(int file);
int PelmoraFileSize(int file);

// The names of the files, as UTF-8: the roster the run reads and the two it writes.
const char* PelmoraRosterFileName();
const char* PelmoraFileName(int file);

// Frees the files' bytes once the page has its copy.
void PelmoraReleaseFiles();

// Reads two files, given in either order, as a run's result report and battle log into the
// results model; 1 when they are one run's pair, 0 when they are refused. The bytes are not kept.
int PelmoraReadResults(const char* first, int firstSize, const char* second, int secondSize);

// The same for the last run's own files, as they stand in the module's memory until released.
int PelmoraReadRunResults();

// A roster file's text as UTF-8: its lines as the line reader reads them, joined by LF, each
// decoded by the program's rule (a file read as UTF-8 as it is, any other as Shift_JIS through the
// program's own table): its size, its bytes then at PelmoraConvertedBytes. Then whether it was read
// as UTF-8, how many CRs no LF followed (dropped) and whether a Ctrl-Z ended it early.
int PelmoraDecodeRoster(const char* bytes, int size);
int PelmoraDecodedAsUtf8();
int PelmoraDecodedLoneCarriageReturns();
int PelmoraDecodedEndedAtMark();

// Turns UTF-8 text into Shift_JIS through the same table, for a roster saved as Shift_JIS: the
// number of bytes, then at PelmoraConvertedBytes; -1 when the text holds a character Shift_JIS
// lacks.
int PelmoraEncodeShiftJis(const char* utf8, int size);
const char* PelmoraConvertedBytes();

// A roster file's compact code, for a link: its size, then its bytes at PelmoraConvertedBytes; -1
// when the roster cannot be coded (a line that is no character, too many lines, a control
// character in a name). And the roster file a code stands for, the same way; -1 for anything that
// is not a roster's code.
int PelmoraRosterCode(const char* roster, int size);
int PelmoraRosterFromCode(const char* code, int size);

// What a run would say of each line of a roster's bytes, without running it: see RosterCheckJson.
const char* PelmoraCheckRoster(const char* text, int size);

// 1 when a file's first bytes are those of a result report, in either encoding.
int PelmoraBeginsAsReport(const char* bytes, int size);

// The last read, as UTF-8 JSON: the model's characters, ranking and marks' texts, or the refusal.
const char* PelmoraResultsJson();

// The last model's table, characters × characters bytes row by row, each the index of its
// kind in the JSON's marks; and its match index, five 32-bit numbers per match (the offset and
// length of its block in the battle log, its first and second side and its winner).
const unsigned char* PelmoraResultsMarks();
const int* PelmoraResultsMatches();

// The error box's text for an error the page meets itself, by the desktop windows' rule.
// The roster's format, for the page's introduction: see RosterFormatJson.
const char* PelmoraRosterFormat();

const char* PelmoraErrorBoxText(const char* message);

}  // extern "C"
