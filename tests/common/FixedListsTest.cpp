/*
 * Checks the sizes, order and shared texts of the fixed value lists that FixedLists hands out.
 */
#include "common/FixedLists.h"

#include <gtest/gtest.h>

TEST(FixedLists, SchoolListsShareTheirTexts)
{
    const QStringList& schools = FixedLists::schoolNames();
    ASSERT_EQ(schools.size(), 29);
    const struct {
        const char* prefix;
        int count;
    } groups[] = {{"CMEI ", 11}, {"E.E. ", 8}, {"E.M. ", 10}};
    int at = 0;
    for (const auto& group : groups) {
        const QStringList members = schools.mid(at, group.count);
        for (const QString& name : members)
            EXPECT_TRUE(name.startsWith(QLatin1String(group.prefix))) << name.toStdString();
        QStringList sorted = members;
        sorted.sort();
        EXPECT_EQ(members, sorted) << group.prefix;
        at += group.count;
    }
    const QStringList& extended = FixedLists::extendedSchoolNames();
    ASSERT_EQ(extended.size(), 32);
    // The extended list is the 29 school names, then two COLEGIO entries, then OUTRO(A)S last;
    // dropping that last entry gives schoolNamesWithoutOthers.
    EXPECT_EQ(extended.mid(0, 29), schools);
    EXPECT_TRUE(extended[29].startsWith(QLatin1String("COLEGIO ")));
    EXPECT_TRUE(extended[30].startsWith(QLatin1String("COLEGIO ")));
    EXPECT_EQ(extended[31], QStringLiteral("OUTRO(A)S"));
    EXPECT_EQ(FixedLists::schoolNamesWithoutOthers(), extended.mid(0, 31));
    EXPECT_EQ(FixedLists::annualRegistrationSchoolNames().size(), 21);
}

TEST(FixedLists, ValueListsInTheirOrder)
{
    EXPECT_EQ(FixedLists::grades().size(), 19);
    // The fourth grade uses the degree sign U+00B0, not a letter o.
    EXPECT_EQ(FixedLists::grades()[3], QStringLiteral("1\u00B0 PERIODO"));
    EXPECT_EQ(FixedLists::shifts(), (QStringList{"MATUTINO", "VESPERTINO", "NOTURNO", "INTEGRAL"}));
    EXPECT_EQ(FixedLists::statuses().size(), 10);
    EXPECT_EQ(FixedLists::months().size(), 12);
    EXPECT_EQ(FixedLists::federativeUnits().size(), 27);
    EXPECT_EQ(FixedLists::federativeUnits().front(), QStringLiteral("AC"));
    // 27 units, from AC first to TO last.
    EXPECT_EQ(FixedLists::federativeUnits().back(), QStringLiteral("TO"));
}
