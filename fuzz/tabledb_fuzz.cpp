// Opening a table-database file of any bytes through the public interface: plain, or with the
// rate database's access password (TAXCALC_FUZZ_SEALED). An open that succeeds reads every field
// of every record and closes; one that fails must leave the file as it was.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "platform/files/files.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"

namespace {

std::string g_file;

std::optional<std::string> Password() {
#ifdef TAXCALC_FUZZ_SEALED
    return RateDatabasePassword();
#else
    return std::nullopt;
#endif
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_file = FuzzFolder("fuzz_tabledb") + "/input.dat";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes input(data, data + size);
    Check(WriteBytesToFile(g_file, input));
    if (OpenTableDatabase(g_file, "fuzz", Password())) {
        Check(SelectDatabase("fuzz"));
        const int fields = GetFieldCount();
        const int records = GetRecordCount();
        Check(fields >= 0 && records >= 0);
        if (records > 0) {
            Check(MoveFirst());
            for (int r = 1; r <= records; ++r) {
                for (int f = 1; f <= fields; ++f) {
                    (void)GetFieldName(f);
                    (void)ToText(ReadField(f));
                }
                Check(SkipRecords() == (r < records));
            }
        }
        Check(CloseTableDatabase("fuzz"));
    } else {
        Bytes after;
        Check(ReadBytesFromFile(g_file, after) && after == input);
    }
    return 0;
}
