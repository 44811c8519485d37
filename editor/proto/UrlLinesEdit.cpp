#include "editor/proto/UrlLinesEdit.h"

#include "base/StringList.h"
#include "editui/FieldValueDialogs.h"

#include <string>

bool editUrlLines(qwk::StringList& urls)
{
    std::wstring text;
    for (int i = 0; i < urls.count(); ++i)
        text += urls.get(i) + L"\n";
    // A one-line box could not show the lines, so the multi-line dialog edits them.
    if (!editSFStringValue(L"", text))
        return false;
    urls.clear();
    urls.addLines(text);
    return true;
}
