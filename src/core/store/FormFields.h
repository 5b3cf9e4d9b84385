#pragma once
// Coded small fields between a block and the record of texts its form edits. A setting shown
// in a drop-down list is stored as the item code of the language list with the control's id.
//
// A form never changes a field that the user left alone: storing a text that is exactly what
// the stored code shows keeps the bits, even when the code has no item in the list (its text
// is then empty, and looking up the empty text would give -1, i.e. all ones).

#include "core/language/ListText.h"
#include "core/store/ParamBlock.h"

#include <string>

namespace zev {

class CLanguage;

std::string LoadCoded(const CParamBlock& block, std::size_t index, int first, int count, int listId,
                      const CLanguage& lang);
void StoreCoded(CParamBlock& block, std::size_t index, int first, int count, int listId,
                const std::string& text, const CLanguage& lang);

inline std::string LoadCodedByte(const CParamBlock& block, std::size_t index, int listId,
                                 const CLanguage& lang) {
    return LoadCoded(block, index, 0, 8, listId, lang);
}
inline void StoreCodedByte(CParamBlock& block, std::size_t index, int listId,
                           const std::string& text, const CLanguage& lang) {
    StoreCoded(block, index, 0, 8, listId, text, lang);
}

inline bool LoadBit(const CParamBlock& block, std::size_t index, int bit) {
    return block.Bits(index, bit, 1) != 0;
}
inline void StoreBit(CParamBlock& block, std::size_t index, int bit, bool on) {
    block.SetBits(index, bit, 1, on ? 1 : 0);
}

} // namespace zev
