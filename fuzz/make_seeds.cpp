// Writes the table-database seeds into a folder: a batch list file with three people, the rate
// database without a password, and the rate database as the program writes it (enciphered with
// this build's password). Usage: fuzz_make_seeds <folder>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"

namespace {

bool WriteList(const std::string& file) {
    const std::vector<FieldInf> fields = {
        {"姓名", kFieldText, 16},     {"身份证号", kFieldText, 20},   {"收入", kFieldDouble, 20},
        {"应缴税", kFieldDouble, 20}, {"所得合计", kFieldDouble, 20}, {"银行卡号", kFieldText, 20}};
    // Values follow the field order, text as strings and amounts as doubles. In each row the total
    // is income less tax, as in 8000 - 90 = 7910; the second person covers empty text and zero
    // tax.
    const std::vector<std::vector<Value>> people = {
        {std::string("张三"), std::string("110101199001011234"), 8000.0, 90.0, 7910.0,
         std::string("6222000011112222")},
        {std::string("李四"), std::string(""), 3500.5, 0.0, 3500.5, std::string("")},
        {std::string("王五"), std::string("310101198512120021"), 25000.0, 2590.0, 22410.0,
         std::string("6217001234567890")}};
    // Once ok turns false it stays false, and every later append and write is skipped.
    bool ok = CreateDatabase(file, fields) && OpenTableDatabase(file, "seed");
    for (const auto& person : people) {
        ok = ok && AppendRecord();
        // The vector counts from 0 but fields count from 1, hence the + 1.
        for (std::size_t f = 0; ok && f < person.size(); ++f)
            ok = WriteField(int(f) + 1, person[f]);
    }
    // The close stands first so that it runs even after a failed write; with ok in front it would
    // be skipped. It also frees the alias, which WritePlainRates uses again.
    return CloseTableDatabase("seed") && ok;
}

// Opens the table with no password and fills it value by value from DefaultRateValue, records and
// fields both counted from 1. Either loop ends at the first failure.
bool WritePlainRates(const std::string& file) {
    bool ok = CreateDatabase(file, RateFieldList()) && OpenTableDatabase(file, "seed");
    for (int record = 1; ok && record <= kRateRecordCount; ++record) {
        ok = AppendRecord();
        for (int field = 1; ok && field <= kRateFieldCount; ++field) {
            ok = WriteField(field, DefaultRateValue(record, field));
        }
    }
    return CloseTableDatabase("seed") && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // The seeds are written in this order and the first failure stops the rest, so a failed run
    // can leave only some of them in the folder. The exit code is then 1, against 2 for wrong
    // usage.
    const bool ok = WriteList(folder + "/个人所得税扣税表.dat") &&
                    WritePlainRates(folder + "/rates_plain.dat") &&
                    WriteBytesToFile(folder + "/设置税率表.dat", ToBytes(DefaultRateImage()));
    if (!ok) std::fprintf(stderr, "fuzz_make_seeds: cannot write the seeds into %s\n", argv[1]);
    return ok ? 0 : 1;
}
