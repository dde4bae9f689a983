// The two files read in the order a viewer needs them: the report decides the encoding and the
// roster, the battle log must be written in the same encoding and hold that roster's matches, and
// only the log tells a name's own trailing spaces from the report's padding.
#include "results/read_results.h"

#include <memory>
#include <string>

#include "common/cp932_to_utf8.h"
#include "common/utf8_to_cp932.h"
#include "results/line_pieces.h"
#include "results/log_index.h"
#include "results/report_reader.h"
#include "tournament/roster_list.h"

namespace pelmora {

namespace {

// Every match holds text beyond ASCII ("結果"), so a log's encoding shows in its first lines: as
// many as fit into this many bytes, which hold at least one whole match of any roster that loads.
constexpr std::size_t kLogHeadLength = 64 * 1024;

std::string_view WithoutByteOrderMark(std::string_view text, TTextEncoding encoding) {
  if (encoding == TTextEncoding::Utf8) TakeFront(text, kUtf8ByteOrderMark);
  return text;
}

// The report's text in Shift_JIS, which its reader reads whatever the file's encoding.
bool ReportText(std::string_view report, TResultsModel& model) {
  model.Encoding = EncodingOf(report);
  report = WithoutByteOrderMark(report, model.Encoding);
  model.ReportText = std::make_unique<std::string>();
  if (model.Encoding == TTextEncoding::ShiftJis) {
    model.ReportText->assign(report);
    return true;
  }
  return !Utf8ToCp932(report, *model.ReportText).has_value();
}

TTextEncoding LogEncoding(std::string_view log) {
  std::string_view head = log.substr(0, kLogHeadLength);
  std::size_t lastLine = head.rfind('\n');
  return EncodingOf(head.substr(0, lastLine == std::string_view::npos ? 0 : lastLine + 1));
}

}  // namespace

bool BeginsAsReport(std::string_view bytes) {
  static const std::string kUtf8Heading = Cp932ToUtf8(kRosterListHeading);
  std::string_view utf8 = WithoutByteOrderMark(bytes, TTextEncoding::Utf8);
  return bytes.starts_with(kRosterListHeading) || utf8.starts_with(kUtf8Heading);
}

TTextEncoding EncodingOf(std::string_view text) {
  return HoldsBeyondAscii(text) && IsWellFormedUtf8(text) ? TTextEncoding::Utf8 : TTextEncoding::ShiftJis;
}

TResultsReading ReadResults(std::string_view report, std::string_view log, TResultsModel& model) {
  TReportFields fields;
  if (!ReportText(report, model) || !ReadReport(*model.ReportText, model, fields))
    return {TResultsRefusal::Report};
  const std::int32_t total = model.Count() * (model.Count() - 1) / 2;
  const std::string_view body = WithoutByteOrderMark(log, model.Encoding);
  if (!body.empty() && LogEncoding(body) != model.Encoding) return {TResultsRefusal::Encodings, 0, total};
  TResultsReading reading = IndexLog(log, log.size() - body.size(), model);
  if (reading && !NamesFitReport(model, fields)) return {TResultsRefusal::Report, 0, total};
  return reading;
}

std::optional<int> ReportOfPair(std::string_view first, std::string_view second) {
  bool firstIs = BeginsAsReport(first);
  if (firstIs == BeginsAsReport(second)) return std::nullopt;
  return firstIs ? 0 : 1;
}

std::string_view RefusalName(TResultsRefusal refusal) {
  switch (refusal) {
    case TResultsRefusal::None:
      return "none";
    case TResultsRefusal::Report:
      return "report";
    case TResultsRefusal::Encodings:
      return "encodings";
    case TResultsRefusal::Cut:
      return "cut";
    case TResultsRefusal::Other:
      return "other";
    case TResultsRefusal::Winner:
      return "winner";
    case TResultsRefusal::Extra:
      return "extra";
  }
  return "unknown";
}

}  // namespace pelmora
