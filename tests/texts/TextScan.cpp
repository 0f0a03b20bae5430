/*
 * Finds ids, constants, formatter calls and string bytes in C++ text with a light scan and regular
 * expressions, not a parser. Walk tells literals and comments apart, and StripCode uses it to give
 * a text of the same length with just the code left. The finders of ids, constants, formatters and
 * calls expect that stripped text, while FindNonAsciiLiterals needs the raw one. Formatters and
 * constants are collected first, since FindFormatCalls takes both; its calls then go to
 * CheckFormat, which sets them against the conversions of a format.
 */
#include "TextScan.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace textscan {

namespace {

// The cast is needed because isalnum is undefined for negative values, which a byte above 0x7F has
// where char is signed.
bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Where a literal that starts at `i` (at its opening quote) ends, just past
// the closing quote; raw strings R"d(...)d" included.
std::size_t LiteralEnd(const std::string& s, std::size_t i) {
    const char quote = s[i];
    // Backslashes and bare quotes mean nothing inside a raw string, so its whole end mark is
    // searched for: in R"x(a"b)x" the delimiter is x and the mark is )x". An unclosed one runs to
    // the end of the text.
    if (quote == '"' && i > 0 && s[i - 1] == 'R') {
        const std::size_t open = s.find('(', i);
        if (open != std::string::npos) {
            const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
            const std::size_t end = s.find(close, open);
            return end == std::string::npos ? s.size() : end + close.size();
        }
    }
    std::size_t j = i + 1;
    // An ordinary literal stops at a line break too, so a stray quote cannot swallow the lines
    // after it. A backslash takes the next character with it, so the inner quote of "a\"b" is
    // stepped over.
    while (j < s.size() && s[j] != quote && s[j] != '\n') {
        if (s[j] == '\\')
            ++j;
        ++j;
    }
    return std::min(s.size(), j + 1);
}

// A quote that starts a character literal, not a digit separator (1'000).
bool StartsCharLiteral(const std::string& s, std::size_t i) {
    // Hex digits on both sides make the quote a separator, as in 0xAB'CD. At either end of the
    // text it counts as the start of a literal.
    return !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1])) && i + 1 < s.size() &&
             std::isxdigit(static_cast<unsigned char>(s[i + 1])));
}

// Calls `onLiteral(begin, end)` for each string literal and blanks nothing;
// `onComment(begin, end)` for each comment.
template <class L, class C> void Walk(const std::string& s, L onLiteral, C onComment) {
    std::size_t i = 0;
    // Each branch jumps past the whole piece it found, so a // inside a string starts no comment
    // and a quote inside a comment starts no string.
    while (i < s.size()) {
        if (s.compare(i, 2, "//") == 0) {
            // On a last line without a break, find gives npos, which min turns into the end of the
            // text. The break itself stays outside the comment.
            const std::size_t end = std::min(s.size(), s.find('\n', i));
            onComment(i, end);
            i = end;
        } else if (s.compare(i, 2, "/*") == 0) {
            // The search starts behind the opening mark, so that the mark's own star is not taken
            // for the start of the closing one.
            const std::size_t close = s.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? s.size() : close + 2;
            onComment(i, end);
            i = end;
        } else if (s[i] == '"' || (s[i] == '\'' && StartsCharLiteral(s, i))) {
            const std::size_t end = LiteralEnd(s, i);
            // A string is handed over with its quotes, a character literal without them and as a
            // comment, so a caller that ignores comments ignores it too.
            if (s[i] == '"')
                onLiteral(i, end);
            else
                onComment(i + 1, end - 1); // a character literal: blank its inside
            i = end;
        } else {
            ++i;
        }
    }
}

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

int LineAt(const std::string& s, std::size_t pos) {
    // Counts the line breaks before `pos`, so the first line is 1.
    return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<long>(pos), '\n'));
}

// The arguments of a call whose '(' is at `open`, split at top-level commas;
// `end` receives the position of the closing ')'.
std::vector<std::string> SplitArguments(const std::string& s, std::size_t open, std::size_t& end) {
    std::vector<std::string> args;
    int depth = 0;
    std::size_t start = open + 1;
    // The loop starts on the opening bracket itself, which raises depth to 1, so commas at depth 1
    // are the call's own. For "f(a, g(b, c))" the comma after b is at depth 2, and the result is
    // "a" and "g(b, c)".
    for (std::size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                // "f()" has no arguments, but once a comma was seen an empty last piece counts as
                // one.
                const std::string last = Trim(s.substr(start, i - start));
                if (!last.empty() || !args.empty())
                    args.push_back(last);
                end = i;
                return args;
            }
        } else if (c == ',' && depth == 1) {
            args.push_back(Trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    // Without a closing bracket the pieces found so far are dropped, and the caller sees a call
    // with no arguments.
    end = s.size();
    return {};
}

// The name a plain name or member chain ends in ("card.m_szName" gives
// "szName"), without a member prefix; empty for any other expression.
std::string TrailingName(const std::string& e) {
    // The whole expression must match, so a call, an index or an operator gives no name.
    // "p->m_dwCount" gives "m_dwCount" here and "dwCount" after the prefix is cut.
    static const std::regex chain(R"(^(?:\w+\s*(?:\.|->|::)\s*)*(\w+)$)");
    std::smatch m;
    if (!std::regex_match(e, m, chain))
        return {};
    std::string name = m[1];
    if (name.rfind("m_", 0) == 0 || name.rfind("g_", 0) == 0)
        name = name.substr(2);
    return name;
}

Kind KindOfName(const std::string& name) {
    // A prefix counts only when what follows marks a new word, such as a capital: "nCount" is an
    // integer, "dScore" a real number, and "name" stays unknown.
    static const std::regex text(R"(^(psz|sz|str|pch)[A-Z0-9_].*)");
    static const std::regex integer(R"(^(n|dw|u|i|b|w|uc|us|by|i64|u64|id|l)[A-Z0-9].*)");
    static const std::regex floating(R"(^(f|d|db|fl)[A-Z].*)");
    if (std::regex_match(name, text))
        return Kind::Text;
    if (std::regex_match(name, integer))
        return Kind::Integer;
    if (std::regex_match(name, floating))
        return Kind::Floating;
    return Kind::Unknown;
}

// The positions of the '(' of each call of `name` in stripped code.
std::vector<std::size_t> CallsOf(const std::string& s, const std::string& name) {
    std::vector<std::size_t> out;
    for (std::size_t pos = s.find(name); pos != std::string::npos; pos = s.find(name, pos + 1)) {
        // A hit inside a longer word, such as Line in ShowLine or Lines, is passed over.
        if ((pos > 0 && IsWordChar(s[pos - 1])) ||
            (pos + name.size() < s.size() && IsWordChar(s[pos + name.size()])))
            continue;
        std::size_t k = pos + name.size();
        const auto skipSpace = [&s, &k] {
            while (k < s.size() && std::isspace(static_cast<unsigned char>(s[k])))
                ++k;
        };
        skipSpace();
        // Template arguments given by hand (a buffer size: "F<256>(...)").
        if (k < s.size() && s[k] == '<') {
            // Reads to the '>' that closes the list. A ';', '{' or '(' on the way, as after a
            // comparison, drops the hit.
            int depth = 0;
            for (; k < s.size(); ++k) {
                if (s[k] == '<')
                    ++depth;
                else if (s[k] == '>' && --depth == 0)
                    break;
                else if (s[k] == ';' || s[k] == '{' || s[k] == '(')
                    break;
            }
            if (k >= s.size() || s[k] != '>')
                continue;
            ++k;
            skipSpace();
        }
        // A definition matches as well as a call, since both have the name before a '('.
        // FindFormatCalls later drops those whose format argument names no text id.
        if (k < s.size() && s[k] == '(')
            out.push_back(k);
    }
    return out;
}

} // namespace

std::string StripCode(const std::string& text) {
    std::string out = text;
    // Line breaks stay and the length does not change, so a position means the same place in both
    // texts.
    const auto blank = [&out](std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e && i < out.size(); ++i)
            if (out[i] != '\n')
                out[i] = ' ';
    };
    // The range is shrunk by one at each end to keep the quotes, by which KindOfExpression and
    // FindFormatCalls still recognise a literal.
    Walk(
        text, [&](std::size_t b, std::size_t e) { blank(b + 1, e - 1); }, blank);
    return out;
}

bool IsTextIdRange(std::uint64_t v) {
    // All bounds are included: 259999 is in, 260000 is out. 0 lies in no range, which
    // FindFormatCalls relies on for words without a value.
    return (v >= 10000 && v <= 11999) || (v >= 100000 && v <= 259999) ||
           (v >= 900000 && v <= 900999);
}

std::vector<IdUse> FindIdLiterals(const std::string& s) {
    std::vector<IdUse> found;
    int line = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n') {
            ++line;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(s[i])) ||
            (i > 0 && (IsWordChar(s[i - 1]) || s[i - 1] == '.')))
            continue;
        std::size_t j = i;
        // Takes the whole token, dots and digit separators included, so 0x150008 or 1.150009 fails
        // the decimal pattern in one piece and its tail is not read as a number of its own.
        while (j < s.size() && (IsWordChar(s[j]) || s[j] == '.' || s[j] == '\''))
            ++j;
        const std::string token = s.substr(i, j - i);
        static const std::regex decimal(R"(^(\d+)[uUlL]*$)");
        std::smatch m;
        // Nine digits at most keep the value below 2^32, so the cast to the id loses nothing.
        if (std::regex_match(token, m, decimal) && m[1].length() <= 9) {
            const std::uint64_t v = std::stoull(m[1]);
            if (IsTextIdRange(v))
                found.push_back({static_cast<std::uint32_t>(v), line});
        }
        i = j - 1;
    }
    return found;
}

std::map<std::string, std::uint32_t> FindConstants(const std::string& s) {
    std::map<std::string, std::uint32_t> out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        // Comparisons and compound assignments such as ==, <= and += define nothing.
        if ((s[i] != '=' && s[i] != '{') || s[i + 1] == '=' ||
            std::string("=<>!+-*/%&|^").find(s[i - 1]) != std::string::npos)
            continue;
        // Steps back over the spaces and the word before the sign: for "TEXT_A = 150004;" the
        // range from b to e is TEXT_A. The brace in "x[] = {1, 2}" has no word before it and is
        // passed over.
        std::size_t e = i;
        while (e > 0 && std::isspace(static_cast<unsigned char>(s[e - 1])))
            --e;
        std::size_t b = e;
        while (b > 0 && IsWordChar(s[b - 1]))
            --b;
        if (b == e || std::isdigit(static_cast<unsigned char>(s[b])))
            continue;
        std::size_t v = i + 1;
        while (v < s.size() && std::isspace(static_cast<unsigned char>(s[v])))
            ++v;
        std::size_t d = v;
        while (d < s.size() && std::isdigit(static_cast<unsigned char>(s[d])))
            ++d;
        if (d == v || d - v > 9)
            continue;
        std::size_t after = d;
        if (after < s.size() && (s[after] == 'u' || s[after] == 'U'))
            ++after;
        while (after < s.size() && std::isspace(static_cast<unsigned char>(s[after])))
            ++after;
        // What follows must end the value, so "A = 5 + 2" and "A = 0x10" are not taken as 5 and 0.
        // A variable set to a number is collected like a constant, and a name met twice keeps its
        // first value.
        if (after < s.size() && (s[after] == ',' || s[after] == ';' || s[after] == '}'))
            out.emplace(s.substr(b, e - b),
                        static_cast<std::uint32_t>(std::stoul(s.substr(v, d - v))));
    }
    return out;
}

Kind KindOfExpression(const std::string& expression) {
    const std::string e = Trim(expression);
    if (e.empty())
        return Kind::Unknown;
    // The order of the tests matters from here on. A literal anywhere in the argument settles it
    // as a text before its names are looked at.
    if (e.find('"') != std::string::npos || e.find(".c_str()") != std::string::npos)
        return Kind::Text;
    // Has to come before the integer arithmetic below, which would otherwise take "card.dwScore *
    // 0.01" for an integer because of dwScore.
    static const std::regex floating(
        R"((^|[^\w.])\d+\.\d*|static_cast<\s*(double|float)\s*>|\(\s*(double|float)\s*\))");
    if (std::regex_search(e, floating))
        return Kind::Floating;
    static const std::regex intLiteral(R"(^-?\d+[uUlL]*$)");
    if (std::regex_match(e, intLiteral))
        return Kind::Integer;
    static const std::regex intCast(
        R"(^static_cast<\s*(std::)?(u?int\d+_t|int|unsigned|long|long long|unsigned long long|short|DWORD|OBJID|std::size_t|size_t)\s*>)");
    if (std::regex_search(e, intCast) || e.rfind("sizeof", 0) == 0)
        return Kind::Integer;
    static const std::regex nameCall(R"((Name|ShownName)\(\)$)");
    if (std::regex_search(e, nameCall))
        return Kind::Text;
    if (const std::string name = TrailingName(e); !name.empty())
        return KindOfName(name);
    // Integer arithmetic: an operator with an integer literal or an integer
    // name on one side and nothing that could be a text or a real number.
    std::string plain = std::regex_replace(e, std::regex("->"), ".");
    // Neither side may hold an operator, so the pattern takes exactly one. The arrow became a dot
    // above because its '-' would count as one.
    static const std::regex arithmetic(R"(^[\w\s.()]+\s*[-*/%+]\s*[\w\s.()]+$)");
    if (std::regex_match(plain, arithmetic)) {
        static const std::regex token(R"([A-Za-z_]\w*|\d+)");
        bool anInteger = false;
        for (auto it = std::sregex_iterator(plain.begin(), plain.end(), token);
             it != std::sregex_iterator(); ++it) {
            const std::string t = it->str();
            const std::string n = t.rfind("m_", 0) == 0 ? t.substr(2) : t;
            // In "30 - use.nExp" the tokens 30 and nExp are integers and use is unknown, which
            // gives Integer. A name with a text or real prefix ends the search with Unknown.
            if (std::isdigit(static_cast<unsigned char>(t[0])) || KindOfName(n) == Kind::Integer)
                anInteger = true;
            else if (KindOfName(n) != Kind::Unknown)
                return Kind::Unknown;
        }
        // A '+' may also join texts or move a pointer, so "info.nPlace + 1" stays Unknown, and
        // CheckFormat then accepts it for any conversion.
        if (anInteger && plain.find('+') == std::string::npos)
            return Kind::Integer;
    }
    return Kind::Unknown;
}

std::vector<Formatter> FindFormatters(const std::string& s) {
    std::vector<Formatter> out;
    std::set<std::string> names;
    const auto isFormatterBody = [&names](const std::string& body) {
        // Looks for a part of a word, so SafeFormatN counts too. The names found so far are seen
        // by reference, which lets one formatter qualify through another.
        if (body.find("SafeFormat") != std::string::npos)
            return true;
        return std::any_of(names.begin(), names.end(),
                           [&body](const std::string& n) { return !CallsOf(body, n).empty(); });
    };
    // Two passes: a formatter may format through another one found later.
    for (int pass = 0; pass < 2; ++pass) {
        std::size_t pos = 0;
        while ((pos = s.find("template", pos)) != std::string::npos) {
            pos += 8;
            if (pos >= s.size() || IsWordChar(s[pos]))
                continue;
            // A ';' before the first '{' marks a template without a body here, which is passed
            // over.
            const std::size_t brace = s.find_first_of("{;", pos);
            if (brace == std::string::npos || s[brace] == ';')
                continue;
            const std::string head = s.substr(pos, brace - pos);
            if (head.find("...") == std::string::npos)
                continue;
            // The parameter list: the last top-level (...) of the head.
            const std::size_t close = head.rfind(')');
            if (close == std::string::npos)
                continue;
            int depth = 0;
            std::size_t open = close;
            // Walks back from the last ')' to its partner, so brackets nested in the parameter
            // list do not cut it short.
            for (std::size_t k = close + 1; k-- > 0;) {
                if (head[k] == ')')
                    ++depth;
                else if (head[k] == '(' && --depth == 0) {
                    open = k;
                    break;
                }
            }
            std::size_t nameEnd = open;
            while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(head[nameEnd - 1])))
                --nameEnd;
            std::size_t nameBegin = nameEnd;
            while (nameBegin > 0 && IsWordChar(head[nameBegin - 1]))
                --nameBegin;
            const std::string name = head.substr(nameBegin, nameEnd - nameBegin);
            std::size_t dummy = 0;
            const std::vector<std::string> params = SplitArguments(head, open, dummy);
            std::size_t pack = params.size();
            for (std::size_t k = 0; k < params.size(); ++k)
                if (params[k].find("...") != std::string::npos)
                    pack = k;
            // At least one parameter must come before the pack, because the format is the one
            // right before it. The check of names keeps the second pass and overloads from adding
            // a name again.
            if (name.empty() || pack == 0 || pack == params.size() || names.count(name) != 0)
                continue;
            // The body, to its matching brace.
            int level = 0;
            std::size_t end = brace;
            for (; end < s.size(); ++end) {
                if (s[end] == '{')
                    ++level;
                else if (s[end] == '}' && --level == 0)
                    break;
            }
            // These two are listed by BuiltInFormatters; a second entry would report their calls
            // twice.
            if (name == "SafeFormat" || name == "SafeFormatN" ||
                !isFormatterBody(s.substr(brace, end - brace)))
                continue;
            names.insert(name);
            // For Line(int channel, std::uint32_t idText, const A&... args) the pack is at 2, so
            // the format is at 1.
            out.push_back({name, pack - 1});
        }
    }
    return out;
}

const std::vector<Formatter>& BuiltInFormatters() {
    static const std::vector<Formatter> builtIn = {{"SafeFormat", 1}, {"SafeFormatN", 2}};
    return builtIn;
}

std::vector<FormatCall> FindFormatCalls(const std::string& s,
                                        const std::vector<Formatter>& formatters,
                                        const std::map<std::string, std::uint32_t>& constants,
                                        const std::map<std::string, std::uint32_t>& shared) {
    std::vector<FormatCall> calls;
    static const std::regex token(R"([A-Za-z_]\w*|\d+)");
    // The calls come out grouped by formatter, in the order of `formatters`, and by position
    // within each group.
    for (const Formatter& f : formatters) {
        for (const std::size_t open : CallsOf(s, f.name)) {
            std::size_t end = 0;
            const std::vector<std::string> args = SplitArguments(s, open, end);
            if (args.size() <= f.formatIndex)
                continue;
            const std::string& format = args[f.formatIndex];
            // A quoted format holds no id, and a sum or a table lookup gives an id that its tokens
            // do not show.
            if (format.find('"') != std::string::npos || format.find('+') != std::string::npos ||
                format.find('[') != std::string::npos)
                continue;
            FormatCall c;
            c.line = LineAt(s, open);
            // All tokens are looked at, since "bUp ? 150005 : 150006" may give either text; both
            // go into ids.
            for (auto t = std::sregex_iterator(format.begin(), format.end(), token);
                 t != std::sregex_iterator(); ++t) {
                const std::string w = t->str();
                std::uint64_t v = 0;
                if (std::isdigit(static_cast<unsigned char>(w[0]))) {
                    v = w.size() <= 9 ? std::stoull(w) : 0;
                } else if (const auto k = constants.find(w); k != constants.end()) {
                    v = k->second;
                } else if (const auto g = shared.find(w); g != shared.end()) {
                    v = g->second;
                }
                if (IsTextIdRange(v))
                    c.ids.insert(static_cast<std::uint32_t>(v));
            }
            if (c.ids.empty())
                continue;
            for (std::size_t k = f.formatIndex + 1; k < args.size(); ++k)
                c.args.push_back(KindOfExpression(args[k]));
            calls.push_back(std::move(c));
        }
    }
    return calls;
}

std::optional<std::vector<Kind>> ConversionsOf(const std::string& format) {
    std::vector<Kind> kinds;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (++i >= format.size())
            return std::nullopt;
        if (format[i] == '%')
            continue;
        while (i < format.size() && std::string("-+ #0").find(format[i]) != std::string::npos)
            ++i;
        // Reads a width or a precision. A '*' takes its number from the arguments ahead of the
        // value itself, so "%.*s" gives Integer and then Text.
        const auto number = [&](void) {
            if (i < format.size() && format[i] == '*') {
                kinds.push_back(Kind::Integer);
                ++i;
                return;
            }
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
                ++i;
        };
        number();
        if (i < format.size() && format[i] == '$')
            return std::nullopt; // positions
        if (i < format.size() && format[i] == '.') {
            ++i;
            number();
        }
        // The longer lengths are tried before a single 'l' or 'h', else "%lld" would stop at its
        // second 'l', which is no conversion.
        if (format.compare(i, 3, "I64") == 0)
            i += 3;
        else if (format.compare(i, 2, "ll") == 0 || format.compare(i, 2, "hh") == 0)
            i += 2;
        else if (i < format.size() && (format[i] == 'l' || format[i] == 'h'))
            ++i;
        if (i >= format.size())
            return std::nullopt;
        switch (format[i]) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'c':
            kinds.push_back(Kind::Integer);
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            kinds.push_back(Kind::Floating);
            break;
        case 's':
            if (format[i - 1] == 'l')
                return std::nullopt; // a wide text
            kinds.push_back(Kind::Text);
            break;
        default:
            return std::nullopt; // %n, %p, wide or unknown conversions
        }
    }
    return kinds;
}

std::string CheckFormat(const std::string& format, const std::vector<FormatCall>& calls) {
    const auto kinds = ConversionsOf(format);
    if (!kinds)
        return "is no format the checked formatter takes";
    if (calls.empty())
        return {};
    const auto fewest =
        std::min_element(calls.begin(), calls.end(), [](const auto& a, const auto& b) {
            return a.args.size() < b.args.size();
        });
    // Past this check no call has fewer values than the format takes, so the index k below is in
    // range for each of them.
    if (kinds->size() != fewest->args.size())
        return "takes " + std::to_string(kinds->size()) + " values, the call at " + fewest->file +
               ":" + std::to_string(fewest->line) + " passes " +
               std::to_string(fewest->args.size());
    // Indexed by the value of Kind, so the words must keep the order of its enumerators.
    static const char* const kName[] = {"an integer", "a real number", "a text", "?"};
    for (const FormatCall& c : calls)
        for (std::size_t k = 0; k < kinds->size(); ++k)
            if (c.args[k] != Kind::Unknown && c.args[k] != (*kinds)[k])
                return "takes " + std::string(kName[static_cast<int>((*kinds)[k])]) + " as value " +
                       std::to_string(k + 1) + ", the call at " + c.file + ":" +
                       std::to_string(c.line) + " passes " + kName[static_cast<int>(c.args[k])];
    return {};
}

std::vector<ByteLiteral> FindNonAsciiLiterals(const std::string& text) {
    std::vector<ByteLiteral> found;
    // Matches \x80 to \xff and octal \200 to \377, which is the same range: \267 is 2*64 + 6*8 + 7
    // = 183, or 0xB7.
    static const std::regex escape(R"(\\(x[89a-fA-F][0-9a-fA-F]|[23][0-7][0-7]))");
    Walk(
        text,
        [&](std::size_t b, std::size_t e) {
            const std::string spelling = text.substr(b, e - b);
            const bool raw = std::any_of(spelling.begin(), spelling.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x80;
            });
            // An escape counts unless its backslash is itself escaped.
            bool escaped = false;
            for (auto it = std::sregex_iterator(spelling.begin(), spelling.end(), escape);
                 it != std::sregex_iterator() && !escaped; ++it) {
                // Counts the backslashes right before the match. In "\\xb7" there is one, so the
                // pair is a plain backslash and xb7 mere letters; an even count leaves the escape
                // real.
                std::size_t slashes = 0;
                for (auto p = it->position();
                     p > 0 && spelling[static_cast<std::size_t>(p) - 1] == '\\'; --p)
                    ++slashes;
                escaped = slashes % 2 == 0;
            }
            if (raw || escaped)
                found.push_back({LineAt(text, b), spelling});
        },
        [](std::size_t, std::size_t) {});
    return found;
}

} // namespace textscan
