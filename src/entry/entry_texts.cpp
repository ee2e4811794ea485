/*
 * Supplies the prompts and answers of the entry screens and chooses the answer to a rejected
 * number. An entry loop turns what was typed into an EntryOutcome, RejectionMessage maps that to a
 * LangText, and ShowMessage draws the wording of the current language. Hexadecimal entry first
 * puts its screen's Russian wording into the foreign-digit message, so that wording is passed
 * separately from the EntryTexts.
 */
#include "entry/entry_texts.h"

#include "platform/draw/cp866.h"

namespace olt {

using namespace literals;

namespace {

// The sign is checked before the digits, so -102 typed in base 2 gets this answer and not the
// foreign-digit one.
constexpr LangText kNegativeText = {
    "Число не может быть отрицательным, введите положительное число..."_cp866,
    "Number can not be a negative, enter other...",
    "Sk. yra neigiamas. Negalima. Rinkite dar...",
};

// A and B differ only in where the long Russian word is cut short.
constexpr std::string_view kHexForeignRussianA =
    "То, что вы ввели не является числом в шеснадцатирич. системе, введите другое..."_cp866;
constexpr std::string_view kHexForeignRussianB =
    "То, что вы ввели не является числом в шеснадцат. системе, введите другое..."_cp866;

}  // namespace

// In base 2 the entry 102 gets the foreign-digit answer, because DigitsValue stops at the first
// digit not below the base, starting from the right.
const EntryTexts kBinaryEntryTexts = {
    .prompt = {"Введите число в двоичной системе..."_cp866, "Enter a binary system number...",
               "Rinkite sk. 2 systemoje..."},
    .negative = kNegativeText,
    .foreignDigit =
        {"То, что вы ввели не является числом в двоичной системе, введите другое..."_cp866,
         "It is not a binary system number...", "Tai ne yra sk. 2 sistemoje, rinkite dar...."},
};

const EntryTexts kOctalEntryTexts = {
    .prompt = {"Введите число в восьмиричной системе..."_cp866, "Enter an octal system number...",
               "Rinkite sk. 8 systemoje..."},
    .negative = kNegativeText,
    .foreignDigit =
        {"То, что вы ввели не является числом в восьмиричной системе, введите другое..."_cp866,
         "It is not an octal system number...", "Tai ne yra sk. 8 sistemoje, rinkite dar...."},
};

// The decimal system makes no digit check, so it has no foreign-digit message.
const EntryTexts kDecimalEntryTexts = {
    .prompt = {"Введите число в десятичной системе..."_cp866, "Enter a decimal system number...",
               "Rinkite sk. 10 systemoje..."},
    .negative = kNegativeText,
    .foreignDigit = {},
};

// The foreign-digit text also answers small a to f, which hexadecimal entry does not take as
// digits. Its Russian is wording A, the one in force until a caller replaces it.
const EntryTexts kHexEntryTexts = {
    .prompt = {"Введите число в шеснадцатиричной системе..."_cp866,
               "Enter a hexadecimal system number...", "Rinkite sk. 16 systemoje..."},
    .negative = kNegativeText,
    .foreignDigit = {kHexForeignRussianA, "It is not an hexadecimal system number...",
                     "Tai ne yra sk. 16 sistemoje, rinkite dar...."},
};

// Works on a copy, so choosing wording B for one screen leaves kHexEntryTexts as it is for the
// others.
LangText HexForeignDigitText(HexWording wording) {
  LangText text = kHexEntryTexts.foreignDigit;
  text.russian = wording == HexWording::kA ? kHexForeignRussianA : kHexForeignRussianB;
  return text;
}

const LangText kContinueText = {
    "Нажмите Esc для выхода или любую другую клавишу дла продолжения"_cp866,
    "Press Esc to exit or any key to continue...",
    "Spauskite Esc jei atsibodo arba kita klavisa dirbti toliau",
};

// Hexadecimal entry does not produce this outcome: HexDigitsValue reports such text as a foreign
// digit, or as negative when it starts with a minus sign.
const LangText kNotANumberText = {
    "То, что вы ввели не является числом, введите другое..."_cp866,
    "It is not a number, enter other...",
    "Tai ne yra skaicius, rinkite dar....",
};

// The limit is 2147483647, so the hexadecimal entry 80000000 gets this answer although it has only
// eight digits.
const LangText kTooLargeText = {
    "Число слишком большое, введите другое число..."_cp866,
    "Number is too large, enter other...",
    "Sk. per didelis. Negalima. Rinkite dar...",
};

LangText RejectionMessage(EntryOutcome outcome, const EntryTexts& texts,
                          const LangText& foreignDigit) {
  switch (outcome) {
    case EntryOutcome::kNegative: return texts.negative;
    case EntryOutcome::kForeignDigit: return foreignDigit;
    case EntryOutcome::kNotANumber: return kNotANumberText;
    case EntryOutcome::kTooLarge: return kTooLargeText;
    case EntryOutcome::kAccepted: break;
  }
  // Reached for kAccepted, which the entry loops return on before asking for a message. The empty
  // LangText gives an empty text in every language.
  return {};
}

}  // namespace olt
