/*
 * Converts text between Unicode and Windows code pages, given by number, through ICU. Each
 * conversion opens its own TConverter: the number is looked up in CodePageNames, an unlisted
 * number opens windows-1252, and a character the target cannot hold becomes one '?' byte. When a
 * converter cannot be opened or a conversion fails, the text is converted as Latin-1 instead. The
 * system code page is a process-wide atomic, where zero means "follow the system locale".
 */
#include "platform/CodePage.h"

#include <atomic>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

namespace {

struct TCodePageName {
    int CodePage;
    const char* Name;
};

// Scanned front to back by ConverterName, so the first matching number wins and a number that is
// not listed gives null.
constexpr TCodePageName CodePageNames[] = {
    {437, "ibm-437"},       {737, "ibm-737"},       {775, "ibm-775"},       {850, "ibm-850"},
    {852, "ibm-852"},       {855, "ibm-855"},       {857, "ibm-857"},       {860, "ibm-860"},
    {861, "ibm-861"},       {862, "ibm-862"},       {863, "ibm-863"},       {864, "ibm-864"},
    {865, "ibm-865"},       {866, "ibm-866"},       {869, "ibm-869"},       {874, "windows-874"},
    {932, "windows-31j"},   {936, "windows-936"},   {949, "windows-949"},   {950, "windows-950"},
    {1200, "UTF-16LE"},     {1201, "UTF-16BE"},     {1250, "windows-1250"}, {1251, "windows-1251"},
    {1252, "windows-1252"}, {1253, "windows-1253"}, {1254, "windows-1254"}, {1255, "windows-1255"},
    {1256, "windows-1256"}, {1257, "windows-1257"}, {1258, "windows-1258"}, {20127, "US-ASCII"},
    {20866, "KOI8-R"},      {21866, "KOI8-U"},      {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},  {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},  {28599, "ISO-8859-9"},  {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"}, {54936, "GB18030"},     {65001, "UTF-8"},
};

// Zero means unset, so SystemCodePage derives the value from the locale on every call. It is
// atomic, so any thread may set it or read it without a lock.
std::atomic<int> GSystemCodePage{0};

// Owns one ICU converter for the length of a scope. Copying is deleted so that the handle is
// closed exactly once. Handle stays null when opening fails, and callers test it before
// converting.
struct TConverter {
    UConverter* Handle = nullptr;
    explicit TConverter(int codePage) {
        UErrorCode status = U_ZERO_ERROR;
        const char* name = TCodePage::ConverterName(codePage);
        Handle = ucnv_open(name ? name : "windows-1252", &status);
        if (U_FAILURE(status)) {
            Handle = nullptr;
            return;
        }
        // A fresh status, so that the result of setting the substitute is judged on its own.
        status = U_ZERO_ERROR;
        ucnv_setSubstChars(Handle, &TCodePage::Substitute, 1, &status);
    }
    ~TConverter() {
        if (Handle)
            ucnv_close(Handle);
    }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;
};

} // namespace

int TCodePage::CodePageForLocale(const QLocale& locale) {
    switch (locale.language()) {
    case QLocale::Chinese:
        // A Traditional script, or the territory Taiwan, Hong Kong or Macao, picks 950. Every
        // other Chinese locale picks 936.
        if (locale.script() == QLocale::TraditionalChineseScript || locale.territory() == QLocale::Taiwan ||
            locale.territory() == QLocale::HongKong || locale.territory() == QLocale::Macao)
            return 950;
        return 936;
    case QLocale::Korean:
        return 949;
    case QLocale::Japanese:
        return 932;
    default:
        return 1252;
    }
}

// For example, with no setting stored and a Korean system locale, this returns 949 without caching
// it.
int TCodePage::SystemCodePage() {
    int cp = GSystemCodePage.load();
    return cp ? cp : CodePageForLocale(QLocale::system());
}

void TCodePage::SetSystemCodePage(int codePage) {
    GSystemCodePage.store(codePage);
}

const char* TCodePage::ConverterName(int codePage) {
    for (const auto& entry : CodePageNames)
        if (entry.CodePage == codePage)
            return entry.Name;
    return nullptr;
}

// Needs both a table entry and a converter that actually opens. An unlisted number is false here,
// even though the conversions would still run it as windows-1252.
bool TCodePage::IsSupported(int codePage) {
    if (!ConverterName(codePage))
        return false;
    TConverter converter(codePage);
    return converter.Handle != nullptr;
}

QByteArray TCodePage::FromUnicode(QStringView text, int codePage) {
    // Empty text gives an empty array without opening a converter.
    if (text.isEmpty())
        return {};
    TConverter converter(codePage);
    if (!converter.Handle)
        return text.toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    const auto* src = reinterpret_cast<const UChar*>(text.utf16());
    QByteArray out;
    // Sized to ICU's worst case for this converter, so a single call holds the whole result. For
    // example, 10 UTF-16 units into UTF-8, which takes at most 3 bytes each, reserve (10 + 10) × 3
    // = 60 bytes.
    out.resize(UCNV_GET_MAX_BYTES_FOR_STRING(text.size(), ucnv_getMaxCharSize(converter.Handle)));
    const int32_t n = ucnv_fromUChars(converter.Handle, out.data(), int32_t(out.size()), src,
                                      int32_t(text.size()), &status);
    if (U_FAILURE(status))
        return text.toLatin1();
    // n is the number of bytes actually written, so the worst-case buffer is cut to it.
    out.truncate(n);
    return out;
}

QString TCodePage::ToUnicode(const QByteArray& bytes, int codePage) {
    if (bytes.isEmpty())
        return {};
    TConverter converter(codePage);
    if (!converter.Handle)
        return QString::fromLatin1(bytes);
    UErrorCode status = U_ZERO_ERROR;
    QString out;
    // Two UTF-16 units per input byte plus two. For example, 5 bytes reserve 12 units, and n then
    // trims the string to what was produced.
    out.resize(bytes.size() * 2 + 2);
    const int32_t n = ucnv_toUChars(converter.Handle, reinterpret_cast<UChar*>(out.data()),
                                    int32_t(out.size()), bytes.constData(), int32_t(bytes.size()), &status);
    // Any failure, including a result that does not fit the buffer, gives the bytes read as
    // Latin-1.
    if (U_FAILURE(status))
        return QString::fromLatin1(bytes);
    out.truncate(n);
    return out;
}
