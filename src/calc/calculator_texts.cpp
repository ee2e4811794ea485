/*
 * Holds the wordings a calculator shows between its two numbers and after a zero divisor. Each
 * LangText is filled by position, Russian, English, Lithuanian, and its For picks one by the
 * current language. Only the Russian needs _cp866, as plain ASCII reads the same in CP866.
 */
#include "calc/calculator_texts.h"

#include "platform/draw/cp866.h"

namespace olt {

using namespace literals;

const LangText kBinaryNextNumberText = {"Введите следующее число в двоичной системе..."_cp866,
                                        "Enter the next binary system number...",
                                        "Rinkite dar sk. 2 systemoje..."};

const LangText kOctalNextNumberText = {"Введите следующее число в восьмиричной системе..."_cp866,
                                       "Enter the an octal system number...",
                                       "Rinkite sk. 8 systemoje..."};

const LangText kDecimalNextNumberText = {"Введите следующее число в десятичной системе..."_cp866,
                                         "Enter the next decimal system number...",
                                         "Rinkite dar sk. 10 systemoje..."};

const LangText kHexNextNumberText = {"Введите следующее число в шеснадцатиричной системе..."_cp866,
                                     "Enter the next a hexadecimal system number...",
                                     "Rinkite dar sk. 16 systemoje..."};

// The value of an OperationResult cannot stand for this case, since 0 divided by 5 also gives 0;
// divisionByZero is what tells them apart.
const LangText kDivisionByZeroText = {
    "Деление на ноль невозможно, введите другое число..."_cp866,
    "Division by zero is impossible, enter other...",
    "Dalyba is nulio negalima. Rinkite dar...",
};

}  // namespace olt
