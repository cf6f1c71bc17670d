#include "export/WebAddresses.h"

#include <algorithm>
#include <array>

namespace veldrin {
namespace {

bool IsAsciiAlnum(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0xA0 || c == 0x3000; }

// An address begins a word, or follows an opening parenthesis or an emphasis marker.
bool MayStartAddress(std::u16string_view text, std::size_t i) {
    if (i == 0) return true;
    const char16_t before = text[i - 1];
    return IsBlank(before) || before == u'(' || before == u'*' || before == u'_' || before == u'~';
}

bool StartsWithCaseless(std::u16string_view text, std::size_t i, std::u16string_view prefix) {
    if (text.size() - i < prefix.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        char16_t c = text[i + k];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != prefix[k]) return false;
    }
    return true;
}

// Letters and digits of any script, '-' and '_': what a domain's labels are made of.
bool IsDomainCharacter(char16_t c) { return IsAsciiAlnum(c) || c == u'-' || c == u'_' || c > 0x7F; }

// The end of the domain starting at i when it has at least two labels (or, where short ones are
// allowed, one), none empty; else i.
std::size_t DomainEnd(std::u16string_view text, std::size_t i, bool allowShort) {
    std::size_t end = i;
    std::size_t dots = 0;
    while (end < text.size() && !IsBlank(text[end]) && (IsDomainCharacter(text[end]) || text[end] == u'.')) {
        if (text[end] == u'.') {
            if (end == i || text[end - 1] == u'.') break;
            ++dots;
        }
        ++end;
    }
    while (end > i && text[end - 1] == u'.') {
        --end;
        --dots;
    }
    return end > i && (dots > 0 || allowShort) ? end : i;
}

// A final period, comma, quote or emphasis marker ends the sentence, not the address; so does a
// closing parenthesis that has no opening one in the address.
std::size_t WithoutTrailingPunctuation(std::u16string_view text, std::size_t start, std::size_t end) {
    constexpr std::u16string_view kTrailing = u"?!.,:*_~'\";";
    while (end > start) {
        const char16_t last = text[end - 1];
        if (kTrailing.find(last) != std::u16string_view::npos) {
            --end;
            continue;
        }
        if (last == u')') {
            const std::u16string_view address = text.substr(start, end - start);
            if (std::count(address.begin(), address.end(), u'(') < std::count(address.begin(), address.end(), u')')) {
                --end;
                continue;
            }
        }
        break;
    }
    return end;
}

// http://, https://, ftp:// or www. with a domain, then anything up to a blank or '<'.
std::size_t WebAddressEnd(std::u16string_view text, std::size_t i) {
    constexpr std::array<std::u16string_view, 4> kPrefixes = {u"https://", u"http://", u"ftp://", u"www."};
    for (const std::u16string_view prefix : kPrefixes) {
        if (!StartsWithCaseless(text, i, prefix)) continue;
        const std::size_t domainStart = i + prefix.size();
        const bool www = prefix == u"www.";
        const std::size_t domainEnd = DomainEnd(text, www ? i : domainStart, !www);
        if (domainEnd <= domainStart) return i;
        std::size_t end = domainEnd;
        while (end < text.size() && !IsBlank(text[end]) && text[end] != u'<') ++end;
        return WithoutTrailingPunctuation(text, i, end);
    }
    return i;
}

bool IsLocalPartCharacter(char16_t c) { return IsAsciiAlnum(c) || c == u'.' || c == u'+' || c == u'-' || c == u'_'; }

// [mailto:]name@example.org: the domain's last character is a letter or digit.
std::size_t EmailAddressEnd(std::u16string_view text, std::size_t i) {
    std::size_t local = i;
    if (StartsWithCaseless(text, i, u"mailto:")) local += 7;
    else if (i > 0 && IsLocalPartCharacter(text[i - 1])) return i;
    std::size_t at = local;
    while (at < text.size() && IsLocalPartCharacter(text[at])) ++at;
    if (at == local || at >= text.size() || text[at] != u'@') return i;
    std::size_t end = at + 1;
    while (end < text.size() && (IsAsciiAlnum(text[end]) || text[end] == u'.' || text[end] == u'-' || text[end] == u'_'))
        ++end;
    while (end > at + 1 && !IsAsciiAlnum(text[end - 1])) --end;
    const std::u16string_view domain = text.substr(at + 1, end - at - 1);
    return domain.find(u'.') != std::u16string_view::npos ? end : i;
}

}  // namespace

std::size_t AddressEndAt(std::u16string_view text, std::size_t i) {
    if (i >= text.size()) return i;
    if (MayStartAddress(text, i)) {
        const std::size_t web = WebAddressEnd(text, i);
        if (web > i) return web;
    }
    return EmailAddressEnd(text, i);
}

}  // namespace veldrin
