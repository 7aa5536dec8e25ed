// Writes the default rate database: the rate fields, nine records of the default rates,
// enciphered with the build's access password. Usage: make_default_rates <output file>

#include <cstdio>
#include <filesystem>

#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_default_rates <output file>\n");
        return 2;
    }
    const std::string file = argv[1];
    std::error_code ignored;
    std::filesystem::remove(file, ignored);

    const std::string password = RateDatabasePassword();
    bool ok = CreateDatabase(file, RateFieldList(), password) &&
              OpenTableDatabase(file, kRateDatabaseAlias, password);
    for (int record = 1; ok && record <= kRateRecordCount; ++record) {
        ok = AppendRecord();
        for (int field = 1; ok && field <= kRateFieldCount; ++field) {
            ok = WriteField(field, DefaultRateValue(record, field));
        }
    }
    ok = CloseTableDatabase(kRateDatabaseAlias) && ok;
    if (!ok) {
        std::fprintf(stderr, "make_default_rates: cannot write %s\n", file.c_str());
        std::filesystem::remove(file, ignored);
        return 1;
    }
    return 0;
}
