// Field kinds of Oracle column types as OCI describes them.
#include "dbaccess/UOciApi.h"
#include "dbaccess/UOracleTypeMap.h"

#include <gtest/gtest.h>

// Both time-stamp types with a zone hold an instant: a value written into either is read with
// its offset (TO_TIMESTAMP_TZ), so TIMESTAMP WITH LOCAL TIME ZONE, which created tables use in
// keys, stores the instant the source had.
TEST(OracleTypeMap, TimeStampsWithAZoneTakeValuesWithTheirOffset) {
    const std::pair<int, TFieldType> cases[] = {
        {oci::SQLT_TIMESTAMP, TFieldType::ftTimeStamp},
        {oci::SQLT_TIMESTAMP_TZ, TFieldType::ftTimeStampOffset},
        {oci::SQLT_TIMESTAMP_LTZ, TFieldType::ftTimeStampOffset},
    };
    for (const auto& [type, kind] : cases) {
        TOracleColumnInfo column;
        column.DataType = type;
        column.Scale = 6;
        EXPECT_EQ(TOracleTypeMap::FieldDef(column, true).DataType, kind) << type;
    }
}
