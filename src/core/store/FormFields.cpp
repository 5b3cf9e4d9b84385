#include "core/store/FormFields.h"

#include "core/language/Language.h"

namespace zev {

std::string LoadCoded(const CParamBlock& block, std::size_t index, int first, int count, int listId,
                      const CLanguage& lang) {
    return lang.ListItemText(listId, block.Bits(index, first, count));
}

void StoreCoded(CParamBlock& block, std::size_t index, int first, int count, int listId,
                const std::string& text, const CLanguage& lang) {
    if (text == LoadCoded(block, index, first, count, listId, lang))
        return;
    // A text that is not in the list gives -1, cut to the field width.
    block.SetBits(index, first, count, lang.ListItemCode(listId, text));
}

} // namespace zev
