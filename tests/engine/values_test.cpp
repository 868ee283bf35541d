/*
 * Pins down the engine's arithmetic on numbers, dates and times with exact expected results. The
 * first tests call plain functions and a Calendrier, which turns a date into a count of days from
 * its origin and back. The Computations tests then run the same conversions inside a consultation,
 * where the leaves of an expression are entities whose values were inserted beforehand. A date or
 * an expression that can't be worked out gives an empty result, which the tests check with
 * EXPECT_FALSE.
 */
#include "tests/engine/engine_fixture.h"

#include "engine/engine.h"
#include "engine/values/calendar.h"
#include "engine/values/computation.h"

#include <cmath>
#include <limits>

namespace kavel::testing {
namespace {

using namespace engine;

// Nothing left gives 2000, even out of a total of 0, and everything left gives 0. The cases
// between fit a percentage rounded up plus the number left: 1 of 3 is 34 + 1 = 35, and 3 of 2 is
// 150 + 3 = 153. A total of 0 with something left gives 0 instead of a division.
TEST(Category, RanksByTheShareOfEntitiesLeftToAsk)
{
    const struct {
        int left, total, category;
    } cases[] = {
        {0, 0, 2000}, {0, 3, 2000}, {5, 5, 0},  {-1, -1, 0}, {1, 2, 51},
        {1, 3, 35},   {2, 3, 69},   {2, 4, 52}, {3, 2, 153}, {1, 0, 0},
    };
    for (const auto& k : cases)
        EXPECT_EQ(catégorie(k.left, k.total), k.category) << k.left << "/" << k.total;
}

// The year 1900 counts as leap, so 29/2/1900 is day 31 + 28 = 59 and 1/1/2000 is 100 * 365 + 25 =
// 36525. Days and months may run over: 45/1/2000 is 44 days after the first, and month 13 is the
// next January, but month 14 is refused.
TEST(Calendar, CountsDaysFromTheOriginWithEveryFourthYearLeap)
{
    const Calendrier par_défaut{.année_courante = 2024};
    const struct {
        double origin;
        const char* date;
        double day;
    } cases[] = {
        {1900, "1/1/1900", 0},       {1900, "29/2/1900", 59},   {1900, "1/1/2000", 36525},
        {1900, "05/03/2001", 36954}, {1900, "5-3-01", 36954},   {1900, "1/13/1900", 366},
        {1900, "45/1/2000", 36569},  {2000, "1/1/1997", -1095}, {2000, "31/12/1996", -1096},
        {2001, "31/12/2001", 364},   {2001, "1/1/2002", 365},
    };
    for (const auto& k : cases) {
        Calendrier cal = par_défaut;
        cal.origine = k.origin;
        EXPECT_EQ(cal.décompose_date(k.date), k.day) << k.date << " from " << k.origin;
    }
    for (const char* wrong : {"1/0/2000", "1/1.5/2000", "1/14/2000", "1/2/20000", "5/3", "a/3/2000",
                              "0x1/1/2000", "1/0x2/2000", "\t5/3/2005", "nan/1/2000"})
        EXPECT_FALSE(par_défaut.décompose_date(wrong)) << wrong;
    // Blanks around the parts are accepted, unlike the tab refused above.
    EXPECT_EQ(par_défaut.décompose_date(" 5 / 3 /2005"), par_défaut.décompose_date("5/3/2005"));
}

// Here 31/04 and month 13 fail, though day 0 passes. Years run from 1800 to 2199 or have two
// digits, and the two separators must be the same.
TEST(Calendar, TheStrictTestWantsADayOfItsMonthAndAYearOfTheFourCenturies)
{
    const Calendrier cal{.année_courante = 2026};
    for (const char* date : {"29/02/2000", "1.5.99", "0/1/1999", "31/12/2199", "1/1/1800", "29-2-04"})
        EXPECT_TRUE(cal.une_date(date)) << date;
    for (const char* wrong : {"29/02/1999", "31/04/1999", "12/13/1999", "12-05/1999", "1/2/3/4", "12/05/2200",
                              "12/05/1799", "1/0/2000", "1/2.5/2000", "5/3/205", "0x1/1/2000"})
        EXPECT_FALSE(cal.une_date(wrong)) << wrong;
}

TEST(Calendar, WritesTheDayBackAsItWasWritten)
{
    const Calendrier cal{.année_courante = 2024};
    // The dates are written without leading zeros, as recompose_date gives them back; "05/03/2001"
    // would not return letter for letter.
    for (const char* date : {"1/1/1900", "29/2/1900", "31/12/1999", "29/2/2000", "1/3/2100", "15/7/2024"})
        EXPECT_EQ(cal.recompose_date(*cal.décompose_date(date)), date);
    EXPECT_EQ(cal.recompose_date(-1), "31/12/1899");
    // A fraction of a day past the year's last day is in the next year.
    EXPECT_EQ(cal.recompose_date(365.5), "0.5/1/1901");
    // Day numbers start at 0 and days of the month at 1, so 10.5 becomes 11.5 and, below, -0.5
    // becomes 0.5 in January.
    EXPECT_EQ(cal.recompose_date(10.5), "11.5/1/1900");
    EXPECT_EQ(cal.recompose_date(-0.5), "0.5/1/1900");
    for (double wrong : {1e300, -1e300, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_FALSE(cal.recompose_date(wrong)) << wrong;
}

TEST(Time, IsHoursAndMinutesWithoutRangeCheck)
{
    // 9 * 60 + 5 = 545. In "09:5" the 5 means five minutes, not fifty, and 25:99 is simply 1500 +
    // 99.
    EXPECT_EQ(décompose_heure("9:05"), 545);
    EXPECT_EQ(décompose_heure("09:5"), 545);
    EXPECT_EQ(décompose_heure("25:99"), 1599);
    EXPECT_FALSE(décompose_heure("12h30"));
}

TEST(Rounding, KeepsTheHundredthMeant)
{
    // Halves go upwards, not away from zero: 0.125 gives 0.13 but -0.125 gives -0.12. The loop
    // wants each hundredth from 0 to 10 back exactly, with no tolerance.
    EXPECT_EQ(arrondi(2.28 / 2), 1.14);
    EXPECT_EQ(arrondi(0.125), 0.13);
    EXPECT_EQ(arrondi(-0.125), -0.12);
    for (int k = 0; k <= 1000; ++k)
        EXPECT_EQ(arrondi(k / 100.0), k / 100.0) << k;
}

using Computations = Consultation;

constexpr std::string_view calculs = R"(
entité("prix","r","d",[])
entité("jour","r","d",[])
entité("heure","r","d",[])
entité("zéro","r","d",[])
entité("x","r","a",[])
)";

TEST_F(Computations, GiveRealsDatesOrTimesByTheirLeaves)
{
    démarre(calculs);
    const auto e = [&](const char* nom) { return *c().base->entité_nommée(nom); };
    insère_base(c(), e("prix"), Valeur::r(2.28), Origine::i, ref_bidon);
    insère_base(c(), e("jour"), Valeur::da("28/2/2001"), Origine::i, ref_bidon);
    insère_base(c(), e("heure"), Valeur::he("9:50"), Origine::i, ref_bidon);
    insère_base(c(), e("zéro"), Valeur::r(0), Origine::i, ref_bidon);
    // Makes a leaf that stands for the entity, so its value is looked up when the expression is
    // evaluated. The entity x gets no value, which is why the last sum gives nothing.
    const auto y = [&](const char* nom) { return Valeur::y(e(nom)); };
    EXPECT_EQ(évalue_calcul(c(), Valeur::div(y("prix"), Valeur::r(2))), Valeur::r(1.14));
    EXPECT_EQ(évalue_calcul(c(), Valeur::plus(y("jour"), Valeur::r(1))), Valeur::da("1/3/2001"));
    // A real added to a time counts minutes: 590 + 25 = 615, or 10:15. The next sum, 590 + 1000 =
    // 1590, gives 26:30, as hours don't wrap at midnight.
    EXPECT_EQ(évalue_calcul(c(), Valeur::plus(y("heure"), Valeur::r(25))), Valeur::he("10:15"));
    EXPECT_EQ(évalue_calcul(c(), Valeur::plus(y("heure"), Valeur::r(1000))), Valeur::he("26:30"));
    EXPECT_EQ(évalue_calcul(c(), Valeur::moins(y("jour"), y("jour"))), Valeur::r(0));
    EXPECT_FALSE(évalue_calcul(c(), Valeur::div(y("prix"), y("zéro"))));
    // The product is far beyond any day that can be written as a date.
    EXPECT_FALSE(évalue_calcul(c(), Valeur::mult(y("jour"), Valeur::r(1e300))));
    EXPECT_FALSE(évalue_calcul(c(), Valeur::plus(y("x"), Valeur::r(1))));
}

TEST_F(Computations, CompareDaysAndTimesHoweverTheyAreWritten)
{
    démarre(calculs);
    EXPECT_TRUE(égalité_valeur(c(), Valeur::da("05/03/2001"), Valeur::da("5/3/2001")));
    EXPECT_FALSE(égalité_valeur(c(), Valeur::da("1/2/2000"), Valeur::da("2/1/2000")));
    EXPECT_TRUE(égalité_valeur(c(), Valeur::he("9:05"), Valeur::he("09:5")));
    // A time that can't be read equals no readable one, however alike they look.
    EXPECT_FALSE(égalité_valeur(c(), Valeur::he("12h30"), Valeur::he("12:30")));
    EXPECT_TRUE(égalité_valeur(c(), Valeur::sy(c().base->symbole("a")), Valeur::sy(c().base->symbole("a"))));
    EXPECT_FALSE(égalité_valeur(c(), Valeur::r(2.0), Valeur::r(1.9999999)));
}

} // namespace
} // namespace kavel::testing
