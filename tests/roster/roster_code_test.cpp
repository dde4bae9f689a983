// The roster's compact code: a roster comes back from its code as the program reads it, in its
// encoding and line ends, and nothing but a code of a roster gives a roster.
#include "roster/roster_code.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/cp932_to_utf8.h"
#include "common/sjis_literal.h"
#include "roster/roster_loader.h"

namespace pelmora {
namespace {

constexpr std::string_view kBrave = "■■■炸斬■霧楽イ空：勇者"_sj;
constexpr std::string_view kWarrior = "■■■■■■■■■■：戦士 Mk-II"_sj;
constexpr std::string_view kTenLetters = "炸斬イ報霧楽空炸斬イ：ゼロ式"_sj;

std::string Joined(const std::vector<std::string_view>& lines, std::string_view end, bool finalEnd) {
  std::string out;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (index > 0) out += end;
    out += lines[index];
  }
  return finalEnd ? out + std::string(end) : out;
}

// What the program reads of a roster: its encoding and each line's character.
std::pair<TTextEncoding, std::vector<std::string>> Read(std::string_view roster) {
  TRosterCheck check = CheckRoster(roster);
  std::vector<std::string> summaries;
  for (const TLineCheck& line : check.Lines) summaries.push_back(line.Message + line.Summary);
  return {check.Encoding, summaries};
}

TEST(RosterCode, RostersComeBackByteForByte) {
  const std::vector<std::string> rosters = {
      Joined({kBrave, kWarrior, kTenLetters}, "\r\n", true),
      Joined({kBrave, "", kWarrior, "", ""}, "\n", false),
      Cp932ToUtf8(Joined({kTenLetters, kBrave, kWarrior}, "\r\n", true)),
      Cp932ToUtf8(Joined({kWarrior}, "\n", false)),
      "",
  };
  for (const std::string& roster : rosters) {
    std::optional<std::string> code = RosterCode(roster);
    ASSERT_TRUE(code.has_value()) << roster;
    EXPECT_EQ(RosterFromCode(*code), roster);
  }
  // Every slot is three bits and a line one more: three characters' ten marks and letters take
  // twelve bytes, their names the rest.
  EXPECT_EQ(RosterCode(rosters[0])->size(), 3 + 12 + "勇者\n戦士 Mk-II\nゼロ式\n"_sj.size());
}

TEST(RosterCode, ComesBackAsTheProgramReadsIt) {
  // A byte-order mark, a lone carriage return and a Ctrl-Z are what the line reader drops.
  std::string utf8 = "\xEF\xBB\xBF" + Cp932ToUtf8(Joined({kBrave, kWarrior}, "\r\n", true));
  std::string sjis = std::string(kBrave.substr(0, 2)) + "\r" + Joined({kBrave.substr(2), kWarrior}, "\r\n", true) + "\x1A" +
                     std::string(kTenLetters);
  // A last line left empty by a lone carriage return; a UTF-8 roster told only by its mark.
  for (const std::string& roster : {utf8, sjis, std::string("\r\r\r"), std::string("\xEF\xBB\xBF\r"),
                                    std::string(kWarrior) + "\n\x1A\n"}) {
    std::optional<std::string> back = RosterFromCode(RosterCode(roster).value());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(Read(*back), Read(roster));
    EXPECT_NE(*back, roster);
  }
}

TEST(RosterCode, OnlyARosterThatLoadsHasACode) {
  std::string tooMany;
  for (int k = 0; k < 101; ++k) tooMany += std::string(kBrave) + "\r\n";
  for (const std::string& roster : {
           Joined({kBrave, "■■■炸斬■霧楽イ：勇者"_sj}, "\r\n", true),  // nine marks and letters
           Joined({"■■■炸斬■霧楽イ空:勇者"_sj}, "\r\n", true),          // a half-width colon
           Joined({"■■■炸斬■霧楽イ空："_sj}, "\r\n", true),             // no name
           Joined({"■■■炸斬■霧楽イ空：勇\t者"_sj}, "\r\n", true),        // a tab in the name
           std::string("\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0"
                       "\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xEF\xBC\x9A\xF0\x9F\x98\x80"),  // U+1F600
           tooMany,
       }) {
    EXPECT_FALSE(RosterCode(roster).has_value()) << roster;
  }
  tooMany.resize(tooMany.size() - kBrave.size() - 2);
  EXPECT_TRUE(RosterCode(tooMany).has_value());
}

TEST(RosterCode, NothingButACodeGivesARoster) {
  const std::string code = RosterCode(Joined({kBrave, kWarrior}, "\r\n", true)).value();
  // Every code cut short, and one with a byte more.
  for (std::size_t size = 0; size < code.size(); ++size) EXPECT_FALSE(RosterFromCode(code.substr(0, size))) << size;
  EXPECT_FALSE(RosterFromCode(code + "x"));
  auto changed = [&code](std::size_t at, char byte) {
    std::string other = code;
    other[at] = byte;
    return other;
  };
  EXPECT_FALSE(RosterFromCode(changed(0, 2))) << "another version";
  EXPECT_FALSE(RosterFromCode(changed(1, 8))) << "an unknown flag";
  EXPECT_FALSE(RosterFromCode(changed(2, 101))) << "more lines than a roster holds";
  std::string name = code.substr(3 + 8);
  EXPECT_EQ(name, "勇者\n戦士 Mk-II\n"_sj);
  const std::string slots = code.substr(0, 3 + 8);
  const std::string warrior = std::string("戦士\n"_sj);
  for (std::string hostile : {"\x1B[2J\n", "\r\n", "\n", "\x81\n"}) {
    EXPECT_FALSE(RosterFromCode(slots + hostile + warrior)) << hostile;
  }
  // Markup is only text: a name holding it is a name.
  std::optional<std::string> markup = RosterFromCode(slots + "<img src=x>\n" + warrior);
  ASSERT_TRUE(markup.has_value());
  EXPECT_NE(markup->find("：<img src=x>\r\n"_sj), std::string::npos);
}

}  // namespace
}  // namespace pelmora
