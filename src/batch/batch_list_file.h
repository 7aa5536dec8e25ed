#pragma once
// The fields of a batch list file, in order, with the BatchRow column each is written from and
// read into (PersonName, IdNumber, Income, Tax, AfterTaxAmount, BankCardNo).

#include <array>

#include "platform/tabledb/tabledb.h"

// A number field takes no length; the 20 of the amounts is the length the field list starts with.
inline const std::array<FieldInf, 6> kBatchListFields = {{
    {"姓名", kFieldText, 16},
    {"身份证号", kFieldText, 20},
    {"收入", kFieldDouble, 20},
    {"应缴税", kFieldDouble, 20},
    {"所得合计", kFieldDouble, 20},
    {"银行卡号", kFieldText, 20},
}};
