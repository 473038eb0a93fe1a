// Unit tests of the relation type: the definition and data line readings, the
// printed form with its row order and duplicate removal, the results at
// missing positions and names. Copies, appended rows and the order flag are
// in tabla_sorok_test.cpp.

#include "tabla.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kimenet.h"
#include "sorkod.h"
#include "tabla_segito.h"

using namespace std::string_literals;

namespace relalg::tabla_teszt {
namespace {

// ---------------------------------------------------------------------------
// Definition line

struct oszlop {
  std::string nev;
  // The type text just as get_tipus returns it. It can carry the line's closing parenthesis
  // ("text)") or begin with a blank (" int)").
  std::string t;
};

// One definition line with what the getters and the printed header must show for it. The header is
// spelled out per case because it is not the input echoed back: "T(a int,b int)" prints with a
// blank after the comma, and "T()" prints "T(".
struct def_eset {
  std::string sor;
  std::string nev;
  std::vector<oszlop> oszlopok;
  std::string oszloplista;  // get_def
  std::string fejlec;       // the header line kiir prints, line end included
};

// The closing parenthesis leaves the last type when that type is int or has its own brackets: "b
// char(10))" gives "char(10)". Any other last type here keeps it, so "b text)" is stored as
// "text)" and the header, which adds its own, ends in "))".
TEST(TablaDefinicio, ReadsNameColumnsAndTypeTexts) {
  const std::vector<def_eset> esetek = {
      {"T(a int, b char(10))",
       "T",
       {{"a", "int"}, {"b", "char(10)"}},
       "a int, b char(10)",
       "T(a int, b char(10))\n"},
      {"T(a char(5), b int)",
       "T",
       {{"a", "char(5)"}, {"b", "int"}},
       "a char(5), b int",
       "T(a char(5), b int)\n"},
      {"T(a int,b int)", "T", {{"a", "int"}, {"b", "int"}}, "a int, b int", "T(a int, b int)\n"},
      {"T(a int, b int)", "T", {{"a", "int"}, {"b", "int"}}, "a int, b int", "T(a int, b int)\n"},
      // A plain type in the last column keeps the closing parenthesis.
      {"T(a int, b text)",
       "T",
       {{"a", "int"}, {"b", "text)"}},
       "a int, b text)",
       "T(a int, b text))\n"},
      {"T(a text, b int)",
       "T",
       {{"a", "text"}, {"b", "int"}},
       "a text, b int",
       "T(a text, b int)\n"},
      // A second space starts the type text, which then is not "int".
      {"T(x  int)", "T", {{"x", " int)"}}, "x  int)", "T(x  int))\n"},
      {"T(x int)", "T", {{"x", "int"}}, "x int", "T(x int)\n"},
      {"Nagy tabla(kod int)", "Nagy tabla", {{"kod", "int"}}, "kod int", "Nagy tabla(kod int)\n"},
      // Tabs, NUL bytes and bytes from 0x80 up are ordinary characters.
      {"T\t1(a\tb int)", "T\t1", {{"a\tb", "int"}}, "a\tb int", "T\t1(a\tb int)\n"},
      {"\xC3\xA9v\0(n\0v char(2))"s,
       "\xC3\xA9v\0"s,
       {{"n\0v"s, "char(2)"}},
       "n\0v char(2)"s,
       "\xC3\xA9v\0(n\0v char(2))\n"s},
      {"T(\xFF\x80 int)", "T", {{"\xFF\x80", "int"}}, "\xFF\x80 int", "T(\xFF\x80 int)\n"},
      // A relation without columns.
      {"T()", "T", {}, "", "T(\n"},
      {"T", "T", {}, "", "T(\n"},
      {"Nincs zarojel, csak szoveg",
       "Nincs zarojel, csak szoveg",
       {},
       "",
       "Nincs zarojel, csak szoveg(\n"},
  };
  for (const def_eset& e : esetek) {
    SCOPED_TRACE(e.sor);
    tabla t = definialt(e.sor);
    EXPECT_EQ(t.get_nev(), e.nev);
    // Fatal on a mismatch, because the loop below indexes the expected columns by the relation's
    // own count and would run past the vector if that count were larger.
    ASSERT_EQ(t.get_def_size(), static_cast<int>(e.oszlopok.size()));
    // The two counts agree right after set_def; delete_oszlop later lowers the column count and
    // leaves meret alone.
    EXPECT_EQ(t.get_meret(), t.get_def_size());
    for (int i = 0; i < t.get_def_size(); ++i) {
      SCOPED_TRACE(i);
      const oszlop& o = e.oszlopok[static_cast<std::size_t>(i)];
      EXPECT_EQ(t.oszlopok()[static_cast<std::size_t>(i)].nev, o.nev);
      EXPECT_EQ(t.get_tipus(i), o.t);
    }
    EXPECT_EQ(t.get_def(), e.oszloplista);
    EXPECT_EQ(t.get_size(), 0);
    EXPECT_EQ(nyomtat(t), e.fejlec);
  }
}

// No column list is pinned for these lines. The test checks what must hold between the results
// instead: the name, meret against the column count, the length of a row read, and the start of
// the printed header.
TEST(TablaDefinicio, MalformedLinesAreReadWithoutFault) {
  const std::vector<std::string> sorok = {
      "",           "(",
      ")",          "()",
      "T(",         "T(a",
      "T(a ",       "T(a int",
      "T(a int,",   "T(a int, ",
      "T(a int, b", "T(a int, b ",
      "T(a int))",  "T(a int) maradek",
      "T())",       "T( )",
      "T(,,,)",     "T((((",
      "T(a b c d)", "T(a int,,, b int)",
      "T(a\0"s,     "T(a int\0)"s,
      "T(a int)\r", "T(\xFF\xFF",
  };
  for (const std::string& s : sorok) {
    // PrintToString escapes NUL and high bytes, so the trace stays readable for lines that hold
    // them.
    SCOPED_TRACE(::testing::PrintToString(s));
    tabla t = definialt(s);
    // Whatever the columns, the name is the text before the first "(".
    EXPECT_EQ(t.get_nev(), s.substr(0, s.find('(')));
    EXPECT_EQ(t.get_meret(), t.get_def_size());
    // Eight values go in whatever the column count is, from none for the empty line upward. The
    // row must still come out exactly meret long, cut or filled up as needed.
    t.add_sor("1, 2, 3, 4, 5, 6, 7, 8");
    ASSERT_EQ(t.get_size(), 1);
    EXPECT_EQ(static_cast<int>(t.get_sor(0).size()), t.get_meret());
    const std::string kiirt = nyomtat(t);
    EXPECT_EQ(kiirt.substr(0, t.get_nev().size() + 1), t.get_nev() + "(");
    (void)t.get_def();
  }
}

// ---------------------------------------------------------------------------
// Data line

struct adat_eset {
  // The expected values are three in each case, since the relation read into has three columns;
  // missing ones are written out as empty strings.
  std::string adatsor;
  sor ertekek;
};

// A value runs up to the next comma, and the commas and blanks that follow are skipped as one
// separator. In "1, ,  ,2" the value "1" ends at the first comma, everything up to the 2 is
// separator, "2" is the second value and the third is filled in empty. Blanks at the start of the
// line follow no comma, so they belong to the first value, as does a blank standing before a
// comma.
TEST(TablaAdatsor, ReadsExactlyMeretValues) {
  const std::vector<adat_eset> esetek = {
      {"1, 2, 3", {"1", "2", "3"}},
      {"1,2,3", {"1", "2", "3"}},
      // Too few values: empty values at the end.
      {"1, 2", {"1", "2", ""}},
      {"1", {"1", "", ""}},
      {"", {"", "", ""}},
      // A run of separators counts as one.
      {"1,,2", {"1", "2", ""}},
      {"1, ,  ,2", {"1", "2", ""}},
      {", , ,", {"", "", ""}},
      // An empty value can stand first.
      {",1,2", {"", "1", "2"}},
      // Too many values: the rest is ignored.
      {"1, 2, 3, 4", {"1", "2", "3"}},
      {"1,2,3,", {"1", "2", "3"}},
      // Blanks before a comma, at the start and at the end stay.
      {"1 ,2", {"1 ", "2", ""}},
      {"  1, 2,3", {"  1", "2", "3"}},
      {"1, 2, 3  ", {"1", "2", "3  "}},
      {"a b, c  d, e", {"a b", "c  d", "e"}},
      // A tab is an ordinary character.
      {"\t1, 2", {"\t1", "2", ""}},
      {"1,\t2, 3", {"1", "\t2", "3"}},
      {"1\t,2", {"1\t", "2", ""}},
      // NUL bytes and bytes from 0x80 up are ordinary characters.
      {"a\0b, \0, c"s, {"a\0b"s, "\0"s, "c"}},
      {"\0\0,\0"s, {"\0\0"s, "\0"s, ""}},
      {"\xC3\xA1rv\xFF, \x80, \xFF\xFE", {"\xC3\xA1rv\xFF", "\x80", "\xFF\xFE"}},
      {"\x01\x02, \x7F", {"\x01\x02", "\x7F", ""}},
  };
  for (const adat_eset& e : esetek) {
    SCOPED_TRACE(::testing::PrintToString(e.adatsor));
    tabla t = definialt("T(a int, b int, c int)");
    ASSERT_EQ(t.get_meret(), 3);
    t.add_sor(e.adatsor);
    ASSERT_EQ(t.get_size(), 1);
    EXPECT_EQ(t.get_sor(0), e.ertekek);
    // Reading by name must agree with reading the whole row. This works here because the three
    // names differ; with equal names the first column would answer for both.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(t.get_adat(t.oszlopok()[static_cast<std::size_t>(i)].nev, 0),
                e.ertekek[static_cast<std::size_t>(i)]);
    }
  }
}

// Adding rows neither sorts nor drops repeats. Both happen at printing, so until then the row
// positions are those of the input.
TEST(TablaAdatsor, AppendsRowsInInputOrderWithRepeats) {
  tabla t = adatsorokkal("T(a int, b char(1))", {"2, x", "1, y", "2, x"});
  EXPECT_EQ(minden_sor(t), (sorlista{{"2", "x"}, {"1", "y"}, {"2", "x"}}));
}

// With meret 0 the data line's values are dropped, but the row itself counts. The two rows are
// equal, so printing leaves one: the header "T(" and a single empty line.
TEST(TablaAdatsor, RelationWithoutColumnsReadsRowsWithoutValues) {
  tabla t = adatsorokkal("T()", {"1, 2", ""});
  ASSERT_EQ(t.get_size(), 2);
  EXPECT_TRUE(t.get_sor(0).empty());
  EXPECT_TRUE(t.get_sor(1).empty());
  EXPECT_EQ(nyomtat(t), "T(\n\n");
}

// ---------------------------------------------------------------------------
// Row text

TEST(TablaSorSzoveg, EachValueFollowedByCommaAndBlank) {
  // The rows go in as lists, since a data line would fill or cut them to two values and the rows
  // of zero, one and three values could not be made.
  tabla t = listakkal("T(a int, b char(1))",
                      {{"1", "x"}, {"", "y"}, {"a\0b"s, "\xFF"}, {}, {""}, {"1", "2", "3"}});
  EXPECT_EQ(t.get_sor_in_string(0), "1, x, ");
  EXPECT_EQ(t.get_sor_in_string(1), ", y, ");
  EXPECT_EQ(t.get_sor_in_string(2), "a\0b, \xFF, "s);
  // A row without values gives no text, while a row of one empty value gives ", ". The separator
  // after each value is what tells them apart.
  EXPECT_EQ(t.get_sor_in_string(3), "");
  EXPECT_EQ(t.get_sor_in_string(4), ", ");
  EXPECT_EQ(t.get_sor_in_string(5), "1, 2, 3, ");
  // Six rows are stored, so 6 is the first missing position. A missing row gives the same empty
  // text as the stored row without values; get_size has to tell the two cases apart.
  for (int i : {-1, 6, 7, 1000}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.get_sor_in_string(i), "");
  }
}

// Row texts can be joined by plain concatenation because each ends in its separator: "x, y, " and
// "c, d, " make "x, y, c, d, ", and the trailing separator adds no fifth value.
TEST(TablaSorSzoveg, JoinedRowTextsReadBackAsOneRow) {
  tabla elso = listakkal("A(a int, b int)", {{"a", ""}, {"x", "y"}});
  tabla masodik = listakkal("B(c int, d int)", {{"c", "d"}});
  // Unlike a row text, get_def ends without a separator, so one is put between the two lists. Both
  // lists end in an int column; a plain text type there would carry its ")" into the middle of the
  // new definition.
  tabla t = definialt("P(" + elso.get_def() + ", " + masodik.get_def() + ")");
  ASSERT_EQ(t.get_meret(), 4);
  t.add_sor(elso.get_sor_in_string(1) + masodik.get_sor_in_string(0));
  // An empty value inside the joined text is lost and the row is filled up
  // at its end.
  t.add_sor(elso.get_sor_in_string(0) + masodik.get_sor_in_string(0));
  EXPECT_EQ(minden_sor(t), (sorlista{{"x", "y", "c", "d"}, {"a", "c", "d", ""}}));
}

// ---------------------------------------------------------------------------
// Printed relation

TEST(TablaKiir, SortsByTextAndPrintsEachRowOnce) {
  tabla t = adatsorokkal("T(a int)", {"9", "10", "10"});
  EXPECT_EQ(nyomtat(t), "T(a int)\n10\n9\n");
  // Printing changes the relation: the repeated "10" is gone from the stored rows too, so a row
  // position taken before a print may not be valid after it.
  EXPECT_EQ(t.get_size(), 2);
  EXPECT_EQ(minden_sor(t), (sorlista{{"10"}, {"9"}}));
}

TEST(TablaKiir, MultiColumnRowsSeparateValuesWithCommaAlone) {
  tabla t = adatsorokkal("T(a int, b char(10))", {"2, b c", "1, x", "2, b c"});
  EXPECT_EQ(nyomtat(t), "T(a int, b char(10))\n1,x\n2,b c\n");
}

// The doubled parenthesis is the one kept in the type text "text)" followed by the header's own.
// Without columns the header stops after the opening one.
TEST(TablaKiir, RelationWithoutRowsPrintsOnlyItsHeader) {
  tabla t = definialt("T(a int, b text)");
  EXPECT_EQ(nyomtat(t), "T(a int, b text))\n");
  tabla ures = definialt("T()");
  EXPECT_EQ(nyomtat(ures), "T(\n");
}

// Input rows and the result of printing them. The same list serves as the expected printed order
// and as the rows left in the relation.
struct rendezes_eset {
  const char* leiras;
  std::string def;
  sorlista be;
  sorlista rendezett;  // sorted, without repeats
};

// Rows compare value by value, by unsigned bytes, with a prefix before what it begins. Value
// boundaries count: {"ab", "c"}, {"a", "bc"} and {"abc", ""} all join to "abc" yet stay three
// rows. The same holds when NUL bytes sit at a boundary: {"a", "\0b"} and {"a\0", "b"} join to the
// same bytes but are distinct, and the first sorts earlier because "a" is a prefix of "a\0".
TEST(TablaKiir, RowOrderAndDuplicateRemoval) {
  const std::vector<rendezes_eset> esetek = {
      {"digits compare as text",
       "T(a int)",
       {{"9"}, {"10"}, {"10"}, {"100"}, {"09"}},
       {{"09"}, {"10"}, {"100"}, {"9"}}},
      {"upper case before lower case",
       "T(a text)",
       {{"b"}, {"B"}, {"a"}, {"A"}},
       {{"A"}, {"B"}, {"a"}, {"b"}}},
      {"bytes from 0x80 up after ASCII",
       "T(a text)",
       {{"\xFF"}, {"\x80"}, {"~"}, {"z"}, {"\x7F"}, {"\xC3\xA9"}},
       {{"z"}, {"~"}, {"\x7F"}, {"\x80"}, {"\xC3\xA9"}, {"\xFF"}}},
      {"a prefix first",
       "T(a text)",
       {{"abc"}, {"a"}, {"ab"}, {""}},
       {{""}, {"a"}, {"ab"}, {"abc"}}},
      {"NUL bytes inside values",
       "T(a text)",
       {{"a\x01"}, {"a\0b"s}, {"a"}, {"a\0"s}, {"\0"s}, {""}, {"a\0"s}},
       {{""}, {"\0"s}, {"a"}, {"a\0"s}, {"a\0b"s}, {"a\x01"}}},
      {"long values differing late",
       "T(a text)",
       {{"abcdefgh2"}, {"abcdefgh1"}, {"abcdefghij"}, {"abcdefgh1"}, {"abcdefgh"}, {"abcdefghi"}},
       {{"abcdefgh"}, {"abcdefgh1"}, {"abcdefgh2"}, {"abcdefghi"}, {"abcdefghij"}}},
      {"repeats far apart",
       "T(a int, b int)",
       {{"x", "1"}, {"y", "2"}, {"x", "1"}, {"y", "2"}, {"x", "1"}},
       {{"x", "1"}, {"y", "2"}}},
      {"first differing value decides",
       "T(a int, b int)",
       {{"b", "1"}, {"a", "9"}, {"a", "10"}, {"a", ""}},
       {{"a", ""}, {"a", "10"}, {"a", "9"}, {"b", "1"}}},
      {"a shorter first value wins over later values",
       "T(a text, b text)",
       {{"a\x01", "a"}, {"ab", ""}, {"a", "zz"}, {"a", "\xFF"}},
       {{"a", "zz"}, {"a", "\xFF"}, {"a\x01", "a"}, {"ab", ""}}},
      {"values split differently",
       "T(a text, b text)",
       {{"ab", "c"}, {"a", "bc"}, {"abc", ""}},
       {{"a", "bc"}, {"ab", "c"}, {"abc", ""}}},
      {"NUL at the end of a value",
       "T(a text, b text)",
       {{"a\0"s, "b"}, {"a", "\0b"s}, {"a", "b"}, {"a\0"s, "b"}},
       {{"a", "\0b"s}, {"a", "b"}, {"a\0"s, "b"}}},
      {"rows of different lengths",
       "T(a text)",
       {{"a", "b"}, {"a"}, {"a", "b"}, {"a", ""}, {"a", "b", "c"}, {"a"}},
       {{"a"}, {"a", ""}, {"a", "b"}, {"a", "b", "c"}}},
      {"a row without values before a row of one empty value",
       "T(a text)",
       {{""}, {}, {""}, {}},
       {{}, {""}}},
      {"already sorted with a repeat at the end",
       "T(a int)",
       {{"1"}, {"2"}, {"2"}},
       {{"1"}, {"2"}}},
      {"already sorted and distinct", "T(a int)", {{"1"}, {"2"}, {"3"}}, {{"1"}, {"2"}, {"3"}}},
      {"every row equal", "T(a int, b int)", {{"1", "1"}, {"1", "1"}, {"1", "1"}}, {{"1", "1"}}},
      {"one row", "T(a int)", {{"5"}}, {{"5"}}},
  };
  for (const rendezes_eset& e : esetek) {
    SCOPED_TRACE(e.leiras);
    tabla t = listakkal(e.def, e.be);
    // Writing the closing parenthesis here is right because each case has at least one column; a
    // relation without columns prints none.
    const std::string fejlec = "T(" + t.get_def() + ")\n";
    const std::string vart = fejlec + sorok_szovege(e.rendezett);
    EXPECT_EQ(nyomtat(t), vart);
    // The relation itself is left sorted and without repeats...
    EXPECT_EQ(t.get_size(), static_cast<int>(e.rendezett.size()));
    // The printed text cannot tell a row without values from a row of one empty value, as both
    // print an empty line. Comparing the stored rows can.
    EXPECT_EQ(minden_sor(t), e.rendezett);
    // ...so printing it again gives the same text.
    EXPECT_EQ(nyomtat(t), vart);
  }
}

// The s suffix keeps the whole expected text; as a plain literal it would end at its first NUL
// byte.
TEST(TablaKiir, PrintsNulAndHighBytesAsThemselves) {
  tabla t = listakkal("T(a text, b text)", {{"\xFF\x80", "x\0"s}, {"\0"s, ""}, {"", "\0"s}});
  EXPECT_EQ(nyomtat(t), "T(a text, b text))\n,\0\n\0,\n\xFF\x80,x\0\n"s);
}

// After the first print the rows are 3, 5 and known to be sorted. Both ways of adding a row must
// withdraw that knowledge, or the second print would write 3, 5, 1, 5 as they stand.
TEST(TablaKiir, RowsAddedAfterPrintingStayLastUntilTheNextPrint) {
  tabla t = adatsorokkal("T(a int)", {"5", "3", "5"});
  nyomtat(t);
  t.add_sor_in_list({"1"});
  t.add_sor("5");
  EXPECT_EQ(minden_sor(t), (sorlista{{"3"}, {"5"}, {"1"}, {"5"}}));
  EXPECT_EQ(nyomtat(t), "T(a int)\n1\n3\n5\n");
  EXPECT_EQ(t.get_size(), 3);
}

// Printing goes by the row's own length, not by the column count, so the two values beyond the
// schema appear as well.
TEST(TablaKiir, LongerRowAppendedByListPrintsWhole) {
  tabla t = definialt("T(a int, b int)");
  t.add_sor_in_list({"1", "2", "3", "4"});
  EXPECT_EQ(t.get_meret(), 2);
  EXPECT_EQ(t.get_def_size(), 2);
  EXPECT_EQ(t.get_sor(0), (sor{"1", "2", "3", "4"}));
  EXPECT_EQ(nyomtat(t), "T(a int, b int)\n1,2,3,4\n");
}

// ---------------------------------------------------------------------------
// Access by position and by name

class TablaHozzaferes : public ::testing::Test {
 protected:
  // Two columns named a, one b; rows in input order.
  tabla t = adatsorokkal("T(a int, b char(3), a text)", {"1, 2, 3", "4, 5, 6", "7, 8, 9"});
};

// Names match whole and by exact bytes: case and a trailing blank matter, and type texts are not
// searched. The repeated name a yields its first position, 0.
TEST_F(TablaHozzaferes, ColumnPositionByName) {
  const std::vector<std::pair<std::string, int>> esetek = {
      {"a", 0}, {"b", 1}, {"c", -1}, {"A", -1}, {"", -1}, {"a ", -1}, {"int", -1},
  };
  for (const auto& [nev, vart] : esetek) {
    SCOPED_TRACE(nev);
    EXPECT_EQ(t.get_tipus_sorszam(nev), vart);
  }
}

// A position outside the columns gives the fixed text "!!!!!!" in place of a type; 3 is the first
// such position here.
TEST_F(TablaHozzaferes, TypeTextByPosition) {
  EXPECT_EQ(t.get_tipus(0), "int");
  EXPECT_EQ(t.get_tipus(1), "char(3)");
  EXPECT_EQ(t.get_tipus(2), "text)");
  for (int i : {-1, -100, 3, 4, 1000}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.get_tipus(i), "!!!!!!");
  }
}

// A missing row and a missing name both give "error". For the name this depends on the rows being
// no longer than the schema, as they are in this fixture.
TEST_F(TablaHozzaferes, ValueByNameAndRow) {
  struct eset {
    std::string nev;
    int sor;
    std::string vart;
  };
  const std::vector<eset> esetek = {
      {"a", 0, "1"},     {"b", 1, "5"},       {"a", 2, "7"},  // the first column named a
      {"b", 3, "error"}, {"b", 100, "error"}, {"a", -1, "error"},
      {"c", 0, "error"}, {"A", 1, "error"},   {"", 2, "error"},
  };
  for (const eset& e : esetek) {
    SCOPED_TRACE(e.nev + " " + std::to_string(e.sor));
    EXPECT_EQ(t.get_adat(e.nev, e.sor), e.vart);
  }
}

TEST(TablaAdat, RelationWithoutRowsGivesErrorForEveryName) {
  tabla t = definialt("T(a int, b int)");
  for (const char* nev : {"a", "b", "c"}) {
    SCOPED_TRACE(nev);
    EXPECT_EQ(t.get_adat(nev, 0), "error");
    EXPECT_EQ(t.get_adat(nev, -1), "error");
  }
}

// A name that is not found reads the position right after the last column, here 2. Row 0 has a
// value there, "3"; row 1 ends before it and gives "error". So "error" shows a missing name only
// while rows are no longer than the schema.
TEST(TablaAdat, MissingNameOnLongerRowGivesValueJustPastLastColumn) {
  tabla t = listakkal("T(a int, b int)", {{"1", "2", "3", "4"}, {"5", "6"}, {"7", "8", "x\0y"s}});
  EXPECT_EQ(t.get_adat("nincs", 0), "3");
  EXPECT_EQ(t.get_adat("nincs", 1), "error");
  EXPECT_EQ(t.get_adat("nincs", 2), "x\0y"s);
  EXPECT_EQ(t.get_adat("b", 0), "2");
}

// The column exists but the row ends before it: b is position 1 in a row of one value, and the row
// without values lacks even position 0.
TEST(TablaAdat, ShortRowGivesErrorPastItsEnd) {
  tabla t = listakkal("T(a int, b int)", {{"1"}, {}});
  EXPECT_EQ(t.get_adat("a", 0), "1");
  EXPECT_EQ(t.get_adat("b", 0), "error");
  EXPECT_EQ(t.get_adat("a", 1), "error");
}

TEST_F(TablaHozzaferes, RowCopyAtMissingPositionIsEmpty) {
  for (int i : {-1, 3, 4, 1000}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(t.get_sor(i).empty());
  }
  sor masolat = t.get_sor(1);
  ASSERT_EQ(masolat, (sor{"4", "5", "6"}));
  masolat[0] = "x";
  masolat.push_back("y");
  EXPECT_EQ(t.get_sor(1), (sor{"4", "5", "6"}));
}

// Positions shift after a deletion, so the second call, at 1, removes the row that started at
// position 2.
TEST_F(TablaHozzaferes, DeleteRowMovesLaterRowsUp) {
  t.delete_sor(0);
  EXPECT_EQ(minden_sor(t), (sorlista{{"4", "5", "6"}, {"7", "8", "9"}}));
  t.delete_sor(1);
  EXPECT_EQ(minden_sor(t), (sorlista{{"4", "5", "6"}}));
}

// Position 3 equals the row count, one past the last row. The rows are compared after each call so
// that a failure names the position that caused it.
TEST_F(TablaHozzaferes, DeleteRowAtMissingPositionChangesNothing) {
  const sorlista elotte = minden_sor(t);
  for (int i : {3, -1, 100}) {
    SCOPED_TRACE(i);
    t.delete_sor(i);
    EXPECT_EQ(minden_sor(t), elotte);
  }
}

TEST_F(TablaHozzaferes, RenameColumnKeepsTypeRowsAndMeret) {
  t.set_attributum(1, "uj");
  EXPECT_EQ(t.get_def(), "a int, uj char(3), a text)");
  EXPECT_EQ(t.get_tipus_sorszam("uj"), 1);
  EXPECT_EQ(t.get_tipus_sorszam("b"), -1);
  EXPECT_EQ(t.get_adat("uj", 0), "2");
  EXPECT_EQ(t.get_meret(), 3);
  EXPECT_EQ(t.get_size(), 3);
  // Renaming the first of two equal names uncovers the second.
  t.set_attributum(0, "z");
  // Before the rename a stood for position 0 with value "1"; now the lookup passes on to position
  // 2.
  EXPECT_EQ(t.get_tipus_sorszam("a"), 2);
  EXPECT_EQ(t.get_adat("a", 0), "3");
}

TEST_F(TablaHozzaferes, RenameAtMissingPositionChangesNothing) {
  for (int i : {3, -1, 100}) {
    SCOPED_TRACE(i);
    t.set_attributum(i, "z");
    EXPECT_EQ(t.get_def(), "a int, b char(3), a text)");
  }
}

// Deleting a column shortens the schema and the rows but not meret, so the two counts part: 2
// columns, meret 3.
TEST(TablaOszlopTorles, RemovesColumnAndItsValuesButKeepsMeret) {
  tabla t = adatsorokkal("T(a int, b int, c int)", {"1, 2, 3", "4, 5, 6"});
  t.delete_oszlop(1);
  EXPECT_EQ(t.get_def(), "a int, c int");
  EXPECT_EQ(t.get_def_size(), 2);
  EXPECT_EQ(t.get_meret(), 3);
  EXPECT_EQ(minden_sor(t), (sorlista{{"1", "3"}, {"4", "6"}}));
  EXPECT_EQ(t.get_adat("c", 1), "6");
  // meret still governs data lines.
  t.add_sor("7, 8, 9, 10");
  // The added row has three values over two columns, one more than the schema, while the older
  // rows have two.
  EXPECT_EQ(t.get_sor(2), (sor{"7", "8", "9"}));
}

// Positions are those after the earlier deletions: with c and a gone, b has moved to 0, so the
// second deletion at 0 removes b. The row outlives its last column, as a row without values.
TEST(TablaOszlopTorles, FirstAndLastColumn) {
  tabla t = adatsorokkal("T(a int, b int, c int)", {"1, 2, 3"});
  t.delete_oszlop(2);
  EXPECT_EQ(t.get_def(), "a int, b int");
  EXPECT_EQ(t.get_sor(0), (sor{"1", "2"}));
  t.delete_oszlop(0);
  EXPECT_EQ(t.get_def(), "b int");
  EXPECT_EQ(t.get_sor(0), (sor{"2"}));
  t.delete_oszlop(0);
  EXPECT_EQ(t.get_def(), "");
  EXPECT_EQ(t.get_def_size(), 0);
  EXPECT_EQ(t.get_size(), 1);
  EXPECT_TRUE(t.get_sor(0).empty());
}

// The neighbours must move as whole byte strings; treating a NUL as the end of a value would empty
// the first and shorten the last.
TEST(TablaOszlopTorles, KeepsNulAndHighBytesOfOtherValues) {
  tabla t = listakkal("T(a text, b text, c text)", {{"\0x"s, "\xFF", "y\0"s}});
  t.delete_oszlop(1);
  EXPECT_EQ(t.get_sor(0), (sor{"\0x"s, "y\0"s}));
}

// The position is checked against the schema and against each row on its own. Position 5 is past
// the three columns, so the definition stays, yet the row of six values loses its "9". Position 1
// removes column b and the second value where there is one; the row {"x"} is too short and stays
// whole.
TEST(TablaOszlopTorles, MissingPositionLeavesSchemaAndCutsOnlyLongerRows) {
  struct eset {
    int poz;
    sorlista vart;
  };
  const std::vector<eset> esetek = {
      {6, {{"1", "2", "3"}, {"4", "5", "6", "7", "8", "9"}, {"x"}}},
      {5, {{"1", "2", "3"}, {"4", "5", "6", "7", "8"}, {"x"}}},
      {3, {{"1", "2", "3"}, {"4", "5", "6", "8", "9"}, {"x"}}},
      {-1, {{"1", "2", "3"}, {"4", "5", "6", "7", "8", "9"}, {"x"}}},
      {1, {{"1", "3"}, {"4", "6", "7", "8", "9"}, {"x"}}},
  };
  for (const eset& e : esetek) {
    SCOPED_TRACE(e.poz);
    tabla t = listakkal("T(a int, b int, c int)",
                        {{"1", "2", "3"}, {"4", "5", "6", "7", "8", "9"}, {"x"}});
    t.delete_oszlop(e.poz);
    EXPECT_EQ(minden_sor(t), e.vart);
    EXPECT_EQ(t.get_meret(), 3);
    // Of the positions tried, 1 alone lies inside the schema and takes a column with it.
    if (e.poz >= 0 && e.poz < 3) {
      EXPECT_EQ(t.get_def_size(), 2);
    } else {
      EXPECT_EQ(t.get_def(), "a int, b int, c int");
    }
  }
}

TEST(TablaListasSor, AppendsRowWholeWithoutChecks) {
  tabla t = adatsorokkal("T(a int, b int)", {"1, 2"});
  t.add_sor_in_list({"1", "2"});
  t.add_sor_in_list({"a", "b", "c", "d"});
  t.add_sor_in_list({});
  EXPECT_EQ(t.get_meret(), 2);
  EXPECT_EQ(t.get_def_size(), 2);
  EXPECT_EQ(minden_sor(t), (sorlista{{"1", "2"}, {"1", "2"}, {"a", "b", "c", "d"}, {}}));
  // The row without values sorts first and prints as the empty line after the header; the row read
  // from a data line and its equal given as a list merge into one.
  EXPECT_EQ(nyomtat(t), "T(a int, b int)\n\n1,2\na,b,c,d\n");
}

}  // namespace
}  // namespace relalg::tabla_teszt
