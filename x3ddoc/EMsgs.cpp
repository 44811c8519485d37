/*
 * Turns a message number and its arguments into display text. Each public function finds its row
 * through findMessage, checks that the row's kind fits the arguments it takes, and joins the row's
 * fixed pieces around them. A failed lookup comes back as an ordinary text, not as a flag, so a
 * caller can tell it from a message only by its wording. The table and both failure texts are
 * function-local statics, built on first call and only read afterwards.
 */
#include "x3ddoc/EMsgs.h"

#include "base/NumberText.h"

namespace vrml {

namespace {

const std::wstring& generalError()
{
    // One shared string is handed out by reference; the public functions return by value, so their
    // callers get copies.
    static const std::wstring text = L"General error!";
    return text;
}

const std::wstring& typeError()
{
    static const std::wstring text = L"Message type error!";
    return text;
}

// Built on first use, so that messages formatted during another file's static
// initialisation find the table ready. The numbers 1403 to 1429 repeat the
// texts of 1103 to 1129 for the second reader; 1420 takes one argument only.
const EMsgsData* messageTable()
{
    // Rows stand in groups, not sorted by number (1429 comes before 1201), so a lookup has to walk
    // them and a binary search would miss some. The last row, with number 0, ends that walk: new
    // rows go before it, and without it findMessage would run past the end of the array.
    static const EMsgsData table[] = {
        {1001, 0, L"Fatal error.", L"", L""},
        {1002, 0, L"Fatal unrecorded error.", L"", L""},
        {1003, 1, L"Fatal error.", L"", L""},
        {1103, 1, L"Error. Could not open file ", L".", L""},
        {1104, 0, L"Error. Core error while reading vrml file.", L"", L""},
        {1105, 3, L"Error: line ", L"", L""},
        {1106, 3, L"Error: line ", L": ", L""},
        {1107, 1, L"Unknown fieldtype - ", L".", L""},
        {1108, 2, L"Mismatched bracket: Expected ", L", found ", L"."},
        {1110, 1, L"Unexpected token: ", L". Expected boolean.", L""},
        {1111, 1, L"Unexpected token: ", L". Expected float.", L""},
        {1112, 1, L"Unexpected token: ", L". Expected float.", L""},
        {1113, 1, L"Unexpected token: ", L". Expected double.", L""},
        {1114, 1, L"Unexpected token ", L".", L""},
        {1115, 2, L"Unexpected token: ", L". Expected ", L"."},
        {1120, 2, L"", L" does not exist in node ", L"."},
        {1121, 2, L"Event ", L" has already been defined for node ", L"."},
        {1122, 2, L"Field ", L" has already been defined for node ", L"."},
        {1123, 1, L"Node ", L" has not been defined.", L""},
        {1124, 1, L"Node type ", L" has not been defined.", L""},
        {1125, 2, L"Node ", L" does not have field ", L"."},
        {1126, 1, L"Event ", L" has already been defined.", L""},
        {1127, 1, L"Field ", L" has already been defined for this node.", L""},
        {1128, 1, L"Field ", L" has not been defined.", L""},
        {1129, 2, L"Field types do not match: ", L", ", L"."},
        {1403, 1, L"Error. Could not open file ", L".", L""},
        {1404, 0, L"Error. Core error while reading vrml file.", L"", L""},
        {1405, 3, L"Error: line ", L"", L""},
        {1406, 3, L"Error: line ", L": ", L""},
        {1407, 1, L"Unknown fieldtype - ", L".", L""},
        {1408, 2, L"Mismatched bracket: Expected ", L", found ", L"."},
        {1410, 1, L"Unexpected token: ", L". Expected boolean.", L""},
        {1411, 1, L"Unexpected token: ", L". Expected float.", L""},
        {1412, 1, L"Unexpected token: ", L". Expected float.", L""},
        {1413, 1, L"Unexpected token: ", L". Expected double.", L""},
        {1414, 1, L"Unexpected token ", L".", L""},
        {1415, 2, L"Unexpected token: ", L". Expected ", L"."},
        {1420, 1, L"", L" does not exist in node ", L"."},
        {1421, 2, L"Event ", L" has already been defined for node ", L"."},
        {1422, 2, L"Field ", L" has already been defined for node ", L"."},
        {1423, 1, L"Node ", L" has not been defined.", L""},
        {1424, 1, L"Node type ", L" has not been defined.", L""},
        {1425, 2, L"Node ", L" does not have field ", L"."},
        {1426, 1, L"Event ", L" has already been defined.", L""},
        {1427, 1, L"Field ", L" has already been defined for this node.", L""},
        {1428, 1, L"Field ", L" has not been defined.", L""},
        {1429, 2, L"Field types do not match: ", L", ", L"."},
        {1201, 2, L"Node ", L" does not have field ", L"."},
        {1202, 1, L"Could not load URL : ", L".", L""},
        {1203, 2, L"Could not load inline ", L", absolute path = ", L"."},
        {1204, 1, L"Prototype ", L" has already been defined.", L""},
        {1205, 2, L"Route error: Cannot find FROM field '", L"' in node '", L"'"},
        {1206, 2, L"Route error: Cannot find TO field '", L"' in node '", L"'"},
        {1207, 2, L"Route error: Field types do not match for ", L" and ", L"."},
        {1208, 1, L"Route error: Cannot find FROM node '", L"'.", L""},
        {1209, 1, L"Route error: Cannot find TO node '", L"'.", L""},
        {1301, 1, L"Could not read ExternProto ", L".", L""},
        {1302, 1, L"Could not read URL ", L".", L""},
        {0, 0, L"", L"", L""},
    };
    // The array is static, so the row pointers that findMessage returns stay valid after the call.
    return table;
}

// Scans in table order up to the end row; the number 0 never finds a row.
const EMsgsData* findMessage(int32_t id)
{
    // The test for 0 comes before the comparison, so asking for 0 ends in null and not in the end
    // row. If a number were listed twice, the first row would win.
    for (const EMsgsData* row = messageTable(); row->id != 0; ++row)
        if (row->id == id)
            return row;
    return nullptr;
}

} // namespace

std::wstring messageText(int32_t id)
{
    // No row has the number -1, so this gives the same text as any unknown number, only without
    // the walk.
    if (id == -1)
        return generalError();
    const EMsgsData* row = findMessage(id);
    if (!row)
        return generalError();
    // 1104 has kind 0 and passes; 1103 expects a text, so asking for it here gives the type error.
    if (row->kind != EMsgsData::kNoArgument)
        return typeError();
    return row->piece1;
}

std::wstring messageText1(int32_t id, const std::wstring& a1)
{
    const EMsgsData* row = findMessage(id);
    if (!row)
        return generalError();
    if (row->kind != EMsgsData::kOneText)
        return typeError();
    // 1202 with "a.x3d" gives "Could not load URL : a.x3d.", the full stop coming from piece2.
    return row->piece1 + a1 + row->piece2;
}

std::wstring messageText2(int32_t id, const std::wstring& a1, const std::wstring& a2)
{
    const EMsgsData* row = findMessage(id);
    if (!row)
        return generalError();
    if (row->kind != EMsgsData::kTwoTexts)
        return typeError();
    // The arguments are told apart by position alone: 1108 with "]" and "}" gives "Mismatched
    // bracket: Expected ], found }."
    return row->piece1 + a1 + row->piece2 + a2 + row->piece3;
}

std::wstring messageTextInt(int32_t id, int32_t n)
{
    const EMsgsData* row = findMessage(id);
    if (!row)
        return generalError();
    if (row->kind != EMsgsData::kOneInteger)
        return typeError();
    // Written without the locale, so no digit grouping can creep in.
    return row->piece1 + qwk::intToText(n) + row->piece2;
}

} // namespace vrml
