/*
 * Checks a typed total against 8 and, independently, swaps the bank's two parts once enough coins
 * have been counted.
 */
#include "stages/nStage13.h"

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/widgets/InputField.h"
#include "stages/NumberEntry.h"

namespace wimbly {

void nStage13::Bind(Binder& b) {
    SecondSetStage::Bind(b);
    b.Field("inputField", inputField);
    b.Field("part1", part1);
    b.Field("part2", part2);
    b.Handler("BlastPiggyBank", &nStage13::BlastPiggyBank);
    b.Handler("OkayBtn", &nStage13::OkayBtn);
}

void nStage13::SetCoinPutCount(int value) {
    coinPutCount = value;
    // The flag is set on reaching 3 and never cleared here, so a later count of 4 still lets the
    // bank be broken.
    if (coinPutCount == 3) blastAvaible = true;
}

void nStage13::BlastPiggyBank() {
    if (!blastAvaible) return;
    part1->SetActive(false);
    part2->SetActive(true);
}

void nStage13::OkayBtn() {
    // Reads the field's text afresh on each press, so nothing carries over from an earlier try.
    if (NumberEntry::ReadNumber(NumberEntry::ValueOf(inputField.Get())) == 8) return RightAnswer();
    WrongAnswer();
    if (InputField* field = inputField.Get()) {
        field->SetValue("");
        field->Activate();
    }
}

WIMBLY_COMPONENT(nStage13);

}  // namespace wimbly
