/*
 * Checks that Exception returns its QString message unchanged, and returns it as UTF-8 through
 * what().
 */
#include "platform/UException.h"

#include <gtest/gtest.h>

TEST(Exception, CarriesMessageAsUtf8) {
    Exception e(QStringLiteral("Cannot create \"é\""));
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot create \"é\""));
    EXPECT_STREQ(e.what(), "Cannot create \"é\"");
}
