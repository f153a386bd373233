// Every hook a screen reads is filled somewhere outside the tests: the hook members of the shared
// service and hook structs (the `*Services` and `*Hooks` structs of the `*Services.h` and `*Hooks.h`
// headers, the structs nested in them, and the menu's, quick-move bar's and options page's hooks) each
// have an assignment in the program's sources through an object of that very struct. The only
// exceptions are the hooks the README names as knowingly unfilled.
//
// An assignment counts for the struct its object's type names, which the scanner follows from the
// object's declaration (a local, a parameter, `auto&` of an expression, a member of the enclosing
// class), a struct's `Ins()` or a function's return type, and member by member along the chain
// (`scene->hooks.x`). An assignment whose object it cannot place counts for no struct, so a hook of one
// struct never passes for a namesake of another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "client/tests/TestFiles.h"

namespace {

namespace fs = std::filesystem;

using client_test::Slurp;
using client_test::WithoutComments;

const char* const kModules[] = {"app",   "battle", "boot",   "data",   "features", "skills",
                                "units", "world",  "social", "client", "runner"};

// Headers of hook structs beyond the `*Services.h` and `*Hooks.h` ones.
const char* const kOtherHookHeaders[] = {"app/lobby/pf_Menu_Popup_Ctr.h", "app/lobby/QuickMoveSet_Ctr.h",
                                         "app/lobby/OptionManagerScript.h", "app/popup/PopupAccount.h",
                                         "units/UnitDataManager.h"};

bool IsHookStructName(const std::string& name) {
    return name.ends_with("Hooks") || name.ends_with("Services");
}

bool Skipped(const std::string& relative) {
    return relative.find("/tests/") != std::string::npos || relative.find("/fuzz/") != std::string::npos ||
           relative.find("/testing/") != std::string::npos;
}

bool Word(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string Flat(const std::string& text) {
    static const std::regex space(R"(\s+)");
    std::string flat = std::regex_replace(text, space, " ");
    const size_t first = flat.find_first_not_of(' ');
    const size_t last = flat.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : flat.substr(first, last - first + 1);
}

// The index just past the literal that starts at `i` (a quote), or `i + 1` for any other character.
size_t PastLiteral(const std::string& text, size_t i) {
    const char quote = text[i];
    if (quote != '"' && quote != '\'')
        return i + 1;
    // A digit separator (1'000) is no literal.
    if (quote == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1])))
        return i + 1;
    for (++i; i < text.size() && text[i] != quote; ++i) {
        if (text[i] == '\\')
            ++i;
    }
    return i + 1;
}

// The index of the bracket that closes the one at `open`, literals skipped; npos when none does.
size_t Closing(const std::string& text, size_t open) {
    const char in = text[open];
    const char out = in == '{' ? '}' : in == '(' ? ')' : in == '[' ? ']' : '>';
    int depth = 0;
    for (size_t i = open; i < text.size();) {
        if (text[i] == in) {
            ++depth;
        } else if (text[i] == out && --depth == 0) {
            return i;
        }
        i = PastLiteral(text, i);
    }
    return std::string::npos;
}

// One struct or class of the sources, with the declarations at its own depth.
struct ClassDecl {
    std::string qualified;  // the enclosing classes' names and its own ("LobbyServices::ContinentPanel")
    std::string file;
    size_t bodyBegin = 0;  // just past its "{"
    size_t bodyEnd = 0;    // at its "}"
    std::vector<std::string> bases;
    std::map<std::string, std::string> fields;   // name -> declared type
    std::map<std::string, std::string> methods;  // name -> return type
    std::set<std::string> functionAliases;       // `using X = std::function<...>`
    std::vector<std::string> fieldOrder;
};

// The declarations at the class body's own depth: fields, methods (declared or defined there) and
// aliases. A nested struct's or a method's body ends a statement.
void ReadBody(const std::string& text, ClassDecl& decl) {
    static const std::regex access(R"(^(public|private|protected)\s*:\s*)");
    static const std::regex alias(R"(^using\s+(\w+)\s*=\s*std::function\b)");
    static const std::regex keywords(
        R"(^((static|inline|mutable|constexpr|virtual|explicit|friend|const|volatile|typename|struct|class)\s+)+)");
    std::string statement;
    auto take = [&] {
        std::string flat = std::regex_replace(Flat(statement), access, "");
        statement.clear();
        while (std::regex_search(flat, access))
            flat = std::regex_replace(flat, access, "");
        if (flat.empty() || flat.starts_with("using ") || flat.starts_with("template") ||
            flat.starts_with("enum") || flat.starts_with("typedef") || flat.starts_with("static_assert")) {
            std::smatch m;
            if (std::regex_search(flat, m, alias))
                decl.functionAliases.insert(m[1].str());
            return;
        }
        // The declarator ends at the first "=" or "{" outside brackets; a "(" there makes it a method.
        int depth = 0;
        size_t end = flat.size();
        size_t paren = std::string::npos;
        for (size_t i = 0; i < flat.size(); ++i) {
            const char c = flat[i];
            if (c == '<' || c == '(' || c == '[') {
                if (c == '(' && depth == 0 && paren == std::string::npos)
                    paren = i;
                ++depth;
            } else if (c == '>' || c == ')' || c == ']') {
                --depth;
            } else if (depth == 0 && (c == '=' || c == '{')) {
                end = i;
                break;
            }
        }
        if (paren != std::string::npos && paren < end) {
            size_t nameEnd = paren;
            while (nameEnd > 0 && flat[nameEnd - 1] == ' ')
                --nameEnd;
            size_t nameBegin = nameEnd;
            while (nameBegin > 0 && Word(flat[nameBegin - 1]))
                --nameBegin;
            if (nameBegin == nameEnd)
                return;
            const std::string type = std::regex_replace(flat.substr(0, nameBegin), keywords, "");
            decl.methods.emplace(flat.substr(nameBegin, nameEnd - nameBegin), Flat(type));
            return;
        }
        std::string declarator = Flat(flat.substr(0, end));
        size_t nameEnd = declarator.size();
        size_t nameBegin = nameEnd;
        while (nameBegin > 0 && Word(declarator[nameBegin - 1]))
            --nameBegin;
        if (nameBegin == nameEnd || nameBegin == 0)
            return;
        const std::string type = Flat(std::regex_replace(declarator.substr(0, nameBegin), keywords, ""));
        if (type.empty() || type.back() == ',' || type == "return")
            return;
        const std::string name = declarator.substr(nameBegin);
        if (decl.fields.emplace(name, type).second)
            decl.fieldOrder.push_back(name);
    };
    // A nested type's name while the statement after its body is read ("} inner;" is a field of it).
    std::optional<std::string> nested;
    for (size_t i = decl.bodyBegin; i < decl.bodyEnd;) {
        const char c = text[i];
        if (c == '{') {
            const size_t close = Closing(text, i);
            if (close == std::string::npos || close > decl.bodyEnd)
                return;
            // A body after a signature ends the statement; braces after "=" or a name are its value.
            static const std::regex signature(R"(\)\s*(const|noexcept|override|final|\s)*(->[^=]*)?$)");
            static const std::regex type(R"(^(?:struct|class|union)(?:\s+(\w+))?(?:\s*(?:final)?\s*:.*)?$)");
            const std::string flat = Flat(std::regex_replace(statement, access, ""));
            std::smatch m;
            if (flat.find('=') == std::string::npos && std::regex_search(flat, signature)) {
                take();
            } else if (std::regex_match(flat, m, type)) {
                nested = m[1].str();
                statement.clear();
            } else if (flat.starts_with("enum")) {
                nested = "";
                statement.clear();
            }
            i = close + 1;
            continue;
        }
        if (c == ';') {
            if (nested) {
                const std::string name = Flat(statement);
                if (!nested->empty() && !name.empty() && std::all_of(name.begin(), name.end(), Word) &&
                    decl.fields.emplace(name, *nested).second)
                    decl.fieldOrder.push_back(name);
                nested.reset();
                statement.clear();
            } else {
                take();
            }
            ++i;
            continue;
        }
        const size_t next = PastLiteral(text, i);
        statement.append(text, i, next - i);
        i = next;
    }
}

// Every struct and class of `text` (comments blanked), nested ones under their enclosing class's name.
std::vector<ClassDecl> ReadClasses(const std::string& text, const std::string& file) {
    std::vector<ClassDecl> classes;
    static const std::regex head(R"(\b(?:struct|class)\s+(\w+)\s*(?:final\s*)?(?::\s*([^{};()]*))?\{)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), head); it != std::sregex_iterator(); ++it) {
        const size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
        // "enum class X {" is no class.
        const size_t before = static_cast<size_t>(it->position(0));
        if (before >= 5 && text.compare(before - 5, 5, "enum ") == 0)
            continue;
        const size_t close = Closing(text, open);
        if (close == std::string::npos)
            continue;
        ClassDecl decl;
        decl.qualified = (*it)[1].str();
        decl.file = file;
        decl.bodyBegin = open + 1;
        decl.bodyEnd = close;
        static const std::regex base(R"((?:public|protected|private|virtual|\s)*([\w:]+(?:<[^,]*>)?))");
        const std::string bases = (*it)[2].str();
        for (auto b = std::sregex_iterator(bases.begin(), bases.end(), base); b != std::sregex_iterator();
             ++b) {
            const std::string name = (*b)[1].str();
            if (!name.empty() && name != "public" && name != "private" && name != "protected")
                decl.bases.push_back(name);
        }
        ReadBody(text, decl);
        classes.push_back(std::move(decl));
    }
    // The name of each class under the innermost class whose body holds it.
    std::vector<std::string> own(classes.size());
    for (size_t i = 0; i < classes.size(); ++i)
        own[i] = classes[i].qualified;
    for (size_t i = 0; i < classes.size(); ++i) {
        std::string name = own[i];
        size_t at = classes[i].bodyBegin;
        for (bool found = true; found;) {
            found = false;
            size_t best = std::string::npos;
            for (size_t j = 0; j < classes.size(); ++j) {
                if (classes[j].bodyBegin < at && at <= classes[j].bodyEnd &&
                    (best == std::string::npos || classes[j].bodyBegin > classes[best].bodyBegin))
                    best = j;
            }
            if (best != std::string::npos) {
                name = own[best] + "::" + name;
                at = classes[best].bodyBegin;
                found = true;
            }
        }
        classes[i].qualified = name;
    }
    return classes;
}

std::vector<std::string> Split(const std::string& qualified) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t at = qualified.find("::", start);
        parts.push_back(qualified.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 2;
    }
}

std::string Join(const std::vector<std::string>& parts, size_t from) {
    std::string joined;
    for (size_t i = from; i < parts.size(); ++i)
        joined += (joined.empty() ? "" : "::") + parts[i];
    return joined;
}

// The namespace blocks of `text` ("namespace a::b {"), each with its name and body.
struct NamespaceBlock {
    std::string name;
    size_t begin = 0;
    size_t end = 0;
};

std::vector<NamespaceBlock> ReadNamespaces(const std::string& text) {
    std::vector<NamespaceBlock> blocks;
    static const std::regex head(R"(\bnamespace\s+([\w:]+)\s*\{)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), head); it != std::sregex_iterator(); ++it) {
        const size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
        const size_t close = Closing(text, open);
        if (close != std::string::npos)
            blocks.push_back({(*it)[1].str(), open + 1, close});
    }
    return blocks;
}

// The program's sources read once: their classes, and the type of an object named in them.
class SourceIndex {
  public:
    void Add(const std::string& file, std::string text) {
        File& f = files_[file];
        f.text = std::move(text);
        f.namespaces = ReadNamespaces(f.text);
        for (ClassDecl& decl : ReadClasses(f.text, file)) {
            f.classes.emplace_back(decl.qualified, decl.bodyBegin, decl.bodyEnd);
            classes_[decl.qualified].push_back(std::move(decl));
        }
        ready_ = false;
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& [name, file] : files_)
            names.push_back(name);
        return names;
    }
    const std::string& Text(const std::string& file) const { return files_.at(file).text; }
    const std::map<std::string, std::vector<ClassDecl>>& Classes() const { return classes_; }

    // The class a type names ("lobby::LobbyServices&", "const SceneHooks*", "engine::Ref<X>"), looked
    // up from the scope `context` outwards; empty when it names none.
    std::string ResolveType(std::string type, const std::string& context) const {
        static const std::regex qualifiers(R"(\b(const|volatile|struct|class|typename|static|inline)\b)");
        type = std::regex_replace(type, qualifiers, "");
        std::erase_if(
            type, [](char c) { return c == '&' || c == '*' || std::isspace(static_cast<unsigned char>(c)); });
        static const std::regex wrapper(
            R"(^(?:std::shared_ptr|std::unique_ptr|std::optional|std::reference_wrapper|engine::Ref|Ref)<(.+)>$)");
        std::smatch m;
        if (std::regex_match(type, m, wrapper))
            return ResolveType(m[1].str(), context);
        if (type.starts_with("::"))
            type = type.substr(2);
        if (type.empty() || type.find('<') != std::string::npos || !Word(type[0]))
            return {};
        const std::vector<std::string> parts = Split(type);
        // The scope's own nested classes first, then its enclosing scopes', then the top level; a
        // namespace qualifier is not part of a class's name.
        std::vector<std::string> scope = context.empty() ? std::vector<std::string>() : Split(context);
        for (;;) {
            const std::string prefix = Join(scope, 0);
            for (size_t from = 0; from < parts.size(); ++from) {
                const std::string candidate = (prefix.empty() ? "" : prefix + "::") + Join(parts, from);
                if (classes_.contains(candidate))
                    return candidate;
            }
            if (scope.empty())
                break;
            scope.pop_back();
        }
        return {};
    }

    // The declared type of a field, or the return type of a method, of `cls` (its bases included), with
    // the class that declares it.
    std::optional<std::pair<std::string, std::string>> Member(const std::string& cls, const std::string& name,
                                                              bool call, int depth = 0) const {
        const auto found = classes_.find(cls);
        if (found == classes_.end() || depth > 8)
            return std::nullopt;
        for (const ClassDecl& decl : found->second) {
            const auto& table = call ? decl.methods : decl.fields;
            if (const auto it = table.find(name); it != table.end())
                return std::make_pair(it->second, cls);
        }
        for (const ClassDecl& decl : found->second) {
            for (const std::string& base : decl.bases) {
                if (auto member = Member(ResolveType(base, Parent(cls)), name, call, depth + 1))
                    return member;
            }
        }
        return std::nullopt;
    }

    // The class of the object that `expression` names at `at` in `file`; empty when the scanner cannot
    // tell.
    std::string ResolveExpression(const std::string& file, size_t at, std::string expression,
                                  int depth = 0) const {
        Prepare();
        expression = Flat(expression);
        while (!expression.empty() && (expression[0] == '&' || expression[0] == '*' || expression[0] == ' '))
            expression.erase(0, 1);
        if (expression.empty() || depth > 6)
            return {};
        // The chain: a head, then members and calls.
        size_t i = 0;
        auto skipSpace = [&] {
            while (i < expression.size() && expression[i] == ' ')
                ++i;
        };
        auto readName = [&] {
            const size_t start = i;
            while (i < expression.size() && (Word(expression[i]) || expression.compare(i, 2, "::") == 0))
                i += expression.compare(i, 2, "::") == 0 ? 2 : 1;
            return expression.substr(start, i - start);
        };
        auto readCall = [&] {
            skipSpace();
            if (i < expression.size() && expression[i] == '(') {
                const size_t close = Closing(expression, i);
                if (close == std::string::npos)
                    return false;
                i = close + 1;
                return true;
            }
            return false;
        };
        std::string type;
        if (expression[0] == '(') {
            const size_t close = Closing(expression, 0);
            if (close == std::string::npos)
                return {};
            type = ResolveExpression(file, at, expression.substr(1, close - 1), depth + 1);
            i = close + 1;
        } else {
            const std::string head = readName();
            if (head.empty())
                return {};
            const bool call = readCall();
            type = call ? CallType(head, file, at) : VariableType(head, file, at, depth);
        }
        while (!type.empty()) {
            skipSpace();
            if (i >= expression.size())
                return type;
            if (expression.compare(i, 2, "->") == 0) {
                i += 2;
            } else if (expression[i] == '.') {
                i += 1;
            } else {
                return {};
            }
            skipSpace();
            const std::string name = readName();
            const bool call = readCall();
            const auto member = Member(type, name, call);
            type = member ? ResolveType(member->first, member->second) : std::string();
        }
        return type;
    }

  private:
    struct File {
        std::string text;
        std::vector<NamespaceBlock> namespaces;
        std::vector<std::tuple<std::string, size_t, size_t>> classes;  // name, body begin, body end
        std::vector<std::pair<size_t, std::string>> definitions;       // "X::Method(...) {" at, class
    };
    // A free function that takes nothing and gives a reference or pointer.
    struct FreeFunction {
        std::string file;
        std::string space;  // its namespaces, "a::b"
        std::string type;
    };

    static std::string Parent(const std::string& qualified) {
        const size_t at = qualified.rfind("::");
        return at == std::string::npos ? std::string() : qualified.substr(0, at);
    }

    std::string NamespaceAt(const File& f, size_t at) const {
        std::string space;
        for (const NamespaceBlock& block : f.namespaces) {
            if (block.begin <= at && at <= block.end)
                space += (space.empty() ? "" : "::") + block.name;
        }
        return space;
    }

    bool InClass(const File& f, size_t at) const {
        return std::any_of(f.classes.begin(), f.classes.end(),
                           [at](const auto& c) { return std::get<1>(c) <= at && at <= std::get<2>(c); });
    }

    // The method definitions and free functions of every file, once all are added.
    void Prepare() const {
        if (ready_)
            return;
        ready_ = true;
        freeFunctions_.clear();
        static const std::regex definition(
            R"(\b([\w:]+)::~?\w+\s*\([^;{}]*\)\s*(?:const\s*)?(?:noexcept\s*)?(?::[^;{]*)?\{)");
        static const std::regex function(
            R"((?:^|[;{}\s])([\w:]+(?:<[^;{}()]*>)?)\s*[&*]\s*((?:\w+::)*)(\w+)\s*\(\s*\)\s*(?:const\s*)?[;{])");
        for (auto& [name, file] : files_) {
            File& f = const_cast<File&>(file);
            f.definitions.clear();
            for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), definition);
                 it != std::sregex_iterator(); ++it) {
                const std::string cls = ResolveType((*it)[1].str(), "");
                if (!cls.empty())
                    f.definitions.emplace_back(static_cast<size_t>(it->position(0)), cls);
            }
            for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), function);
                 it != std::sregex_iterator(); ++it) {
                const size_t at = static_cast<size_t>(it->position(1));
                const std::string qualifier = (*it)[2].str();
                if (InClass(f, at) || (!qualifier.empty() &&
                                       !ResolveType(qualifier.substr(0, qualifier.size() - 2), "").empty()))
                    continue;  // a method
                std::string space = NamespaceAt(f, at);
                if (!qualifier.empty())
                    space += (space.empty() ? "" : "::") + qualifier.substr(0, qualifier.size() - 2);
                freeFunctions_.emplace((*it)[3].str(), FreeFunction{name, space, (*it)[1].str()});
            }
        }
    }

    // The innermost class of `file` whose body holds `at`, else the class of the method definition
    // (`void X::Name(...) {`) that `at` lies in; empty outside any.
    std::string EnclosingClass(const std::string& file, size_t at) const {
        const File& f = files_.at(file);
        std::string best;
        size_t bestBegin = 0;
        for (const auto& [name, begin, end] : f.classes) {
            if (begin <= at && at <= end && begin >= bestBegin) {
                best = name;
                bestBegin = begin;
            }
        }
        if (!best.empty())
            return best;
        std::string owner;
        for (const auto& [position, cls] : f.definitions) {
            if (position < at)
                owner = cls;
        }
        return owner;
    }

    // The class that a call `name()` gives: `X::Ins()` gives X, a method or a function its return type.
    std::string CallType(const std::string& name, const std::string& file, size_t at) const {
        const size_t split = name.rfind("::");
        const std::string function = split == std::string::npos ? name : name.substr(split + 2);
        const std::string owner = split == std::string::npos ? std::string() : name.substr(0, split);
        const std::string context = EnclosingClass(file, at);
        if (!owner.empty()) {
            const std::string cls = ResolveType(owner, context);
            if (!cls.empty()) {
                if (const auto member = Member(cls, function, true))
                    return ResolveType(member->first, member->second);
                return function == "Ins" ? cls : std::string();
            }
        } else if (!context.empty()) {
            if (const auto member = Member(context, function, true))
                return ResolveType(member->first, member->second);
        }
        // A free function: one of the namespace the call names, else one of the calling file, else the
        // only one of that name.
        const auto [first, last] = freeFunctions_.equal_range(function);
        std::set<std::string> types;
        std::set<std::string> sameFile;
        for (auto it = first; it != last; ++it) {
            const FreeFunction& f = it->second;
            if (!owner.empty() && f.space != owner && !f.space.ends_with("::" + owner))
                continue;
            const std::string resolved = ResolveType(f.type, "");
            if (resolved.empty())
                continue;
            types.insert(resolved);
            if (f.file == file)
                sameFile.insert(resolved);
        }
        if (types.size() == 1)
            return *types.begin();
        return sameFile.size() == 1 ? *sameFile.begin() : std::string();
    }

    // The class of the object `name` names at `at`: the nearest declaration before it in the file (a
    // local or a parameter; `auto` takes its initialiser's), else a field of the enclosing class.
    std::string VariableType(const std::string& name, const std::string& file, size_t at, int depth) const {
        if (name == "this")
            return EnclosingClass(file, at);
        if (name.find("::") != std::string::npos)
            return {};
        const std::string& text = files_.at(file).text;
        const std::string context = EnclosingClass(file, at);
        static const std::set<std::string> notTypes = {
            "return", "else",      "delete",    "case",     "throw", "goto",
            "new",    "co_return", "co_yield",  "co_await", "using", "typedef",
            "sizeof", "operator",  "namespace", "const",    "auto*", "auto&"};
        for (size_t pos = text.rfind(name, at); pos != std::string::npos && pos > 0;
             pos = pos == 0 ? std::string::npos : text.rfind(name, pos - 1)) {
            const size_t after = pos + name.size();
            if (Word(text[pos - 1]) || (after < text.size() && Word(text[after])))
                continue;
            // After the name: what ends a declarator.
            size_t next = after;
            while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next])))
                ++next;
            if (next >= text.size() || std::string_view("=;,){:[").find(text[next]) == std::string_view::npos)
                continue;
            if (text[next] == '=' && next + 1 < text.size() && text[next + 1] == '=')
                continue;
            if (text[next] == ':' && next + 1 < text.size() && text[next + 1] == ':')
                continue;
            // Before it: "&" or "*" marks, then the type's name.
            size_t i = pos;
            while (i > 0 && (std::isspace(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '&' ||
                             text[i - 1] == '*'))
                --i;
            if (i >= 5 && text.compare(i - 5, 5, "const") == 0 && (i < 6 || !Word(text[i - 6]))) {
                i -= 5;
                while (i > 0 && std::isspace(static_cast<unsigned char>(text[i - 1])))
                    --i;
            }
            const size_t typeEnd = i;
            if (i > 0 && text[i - 1] == '>') {
                int angles = 0;
                while (i > 0) {
                    --i;
                    if (text[i] == '>')
                        ++angles;
                    else if (text[i] == '<' && --angles == 0)
                        break;
                    else if (text[i] == ';' || text[i] == '{' || text[i] == '}')
                        break;
                }
            }
            while (i > 0 && (Word(text[i - 1]) || text[i - 1] == ':'))
                --i;
            if (i == typeEnd || (i > 0 && (text[i - 1] == '.' || text[i - 1] == '>')))
                continue;
            const std::string type = Flat(text.substr(i, typeEnd - i));
            if (type.empty() || notTypes.contains(type) || std::isdigit(static_cast<unsigned char>(type[0])))
                continue;
            if (type == "auto") {
                if (text[next] != '=')
                    continue;
                const size_t from = next + 1;
                size_t end = from;
                for (int brackets = 0; end < text.size(); ++end) {
                    const char c = text[end];
                    if (c == '(' || c == '[' || c == '{')
                        ++brackets;
                    else if (c == ')' || c == ']' || c == '}')
                        --brackets;
                    else if (brackets == 0 && (c == ';' || c == ','))
                        break;
                }
                const std::string found =
                    ResolveExpression(file, from, text.substr(from, end - from), depth + 1);
                if (!found.empty())
                    return found;
                continue;
            }
            const std::string resolved = ResolveType(type, context);
            if (!resolved.empty())
                return resolved;
        }
        if (!context.empty()) {
            if (const auto member = Member(context, name, false))
                return ResolveType(member->first, member->second);
        }
        return {};
    }

    std::map<std::string, File> files_;
    std::map<std::string, std::vector<ClassDecl>> classes_;
    mutable bool ready_ = false;
    mutable std::multimap<std::string, FreeFunction> freeFunctions_;
};

// The hook members ("Struct::member", nested structs as "Struct::Inner::member") of the hook structs
// that `index` read from `headers`: members whose type is a std::function or one of the struct's own
// aliases of one.
std::vector<std::string> HookMembers(const SourceIndex& index, const std::set<std::string>& headers) {
    std::vector<std::string> members;
    for (const auto& [name, decls] : index.Classes()) {
        const std::vector<std::string> parts = Split(name);
        const bool hookStruct = std::any_of(parts.begin(), parts.end(), IsHookStructName);
        if (!hookStruct)
            continue;
        for (const ClassDecl& decl : decls) {
            if (!headers.contains(decl.file))
                continue;
            for (const std::string& field : decl.fieldOrder) {
                const std::string& type = decl.fields.at(field);
                if (type.starts_with("std::function") || decl.functionAliases.contains(type))
                    members.push_back(name + "::" + field);
            }
        }
    }
    return members;
}

// The members that `index`'s sources assign through an object ("x.name = ...", "p->name += ..."), as
// "Struct::name" of the struct the object is; an object the scanner cannot place is left out.
struct Assignments {
    std::set<std::string> placed;
    std::map<std::string, std::vector<std::string>> unplaced;  // name -> "file: object"
};

Assignments AssignedMembers(const SourceIndex& index) {
    Assignments out;
    for (const std::string& file : index.Files()) {
        const std::string& sources = index.Text(file);
        for (size_t at = sources.find('='); at != std::string::npos; at = sources.find('=', at + 1)) {
            if (at + 1 < sources.size() && sources[at + 1] == '=')
                continue;  // a comparison
            size_t end = at;
            if (end > 0 && sources[end - 1] == '+')
                --end;
            else if (end > 0 &&
                     std::string_view("=!<>-*/%&|^").find(sources[end - 1]) != std::string_view::npos)
                continue;
            while (end > 0 && std::isspace(static_cast<unsigned char>(sources[end - 1])))
                --end;
            size_t start = end;
            while (start > 0 && Word(sources[start - 1]))
                --start;
            if (start == end)
                continue;
            size_t object = start;
            if (start >= 1 && sources[start - 1] == '.')
                object = start - 1;
            else if (start >= 2 && sources[start - 1] == '>' && sources[start - 2] == '-')
                object = start - 2;
            else
                continue;
            // The object's expression: names, "::", ".", "->" and bracketed calls, read backwards.
            size_t begin = object;
            for (;;) {
                size_t i = begin;
                while (i > 0 && std::isspace(static_cast<unsigned char>(sources[i - 1])))
                    --i;
                if (i > 0 && (sources[i - 1] == ')' || sources[i - 1] == ']')) {
                    const char close = sources[i - 1];
                    const char open = close == ')' ? '(' : '[';
                    int depth = 0;
                    size_t j = i;
                    while (j > 0) {
                        --j;
                        if (sources[j] == close)
                            ++depth;
                        else if (sources[j] == open && --depth == 0)
                            break;
                    }
                    i = j;
                }
                size_t w = i;
                while (w > 0 && Word(sources[w - 1]))
                    --w;
                begin = w;
                if (w >= 2 && sources.compare(w - 2, 2, "::") == 0) {
                    begin = w - 2;
                    continue;
                }
                if (w >= 1 && sources[w - 1] == '.' && w != i) {
                    begin = w - 1;
                    continue;
                }
                if (w >= 2 && sources[w - 1] == '>' && sources[w - 2] == '-' && w != i) {
                    begin = w - 2;
                    continue;
                }
                break;
            }
            const std::string expression = sources.substr(begin, object - begin);
            const std::string name = sources.substr(start, end - start);
            const std::string cls = index.ResolveExpression(file, begin, expression);
            if (cls.empty())
                out.unplaced[name].push_back(file + ": " + Flat(expression));
            else
                out.placed.insert(cls + "::" + name);
        }
    }
    return out;
}

// The hooks the README names as knowingly unfilled: the `Struct::member` names of its paragraph that
// begins "Hooks left unfilled".
std::set<std::string> KnowinglyUnfilled(const fs::path& root) {
    const std::string readme = Slurp(root / "README.md");
    std::set<std::string> names;
    const size_t start = readme.find("Hooks left unfilled");
    if (start == std::string::npos)
        return names;
    size_t end = readme.find("\n\n", start);
    end = readme.find("\n- ", start) < end ? readme.find("\n- ", start) : end;
    const std::string paragraph =
        readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
    static const std::regex named(R"(`(\w+(?:::\w+)+)`)");
    for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), named);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

// Every source of the program (no test), comments blanked; `headers` gets the hook headers among them.
SourceIndex ProgramSources(const fs::path& root, std::set<std::string>& headers) {
    SourceIndex index;
    for (const char* module : kModules) {
        for (const auto& entry : fs::recursive_directory_iterator(root / module)) {
            const fs::path& path = entry.path();
            const std::string relative = fs::relative(path, root).generic_string();
            if (!entry.is_regular_file() || Skipped(relative) ||
                (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            const std::string file = path.filename().string();
            if (file.ends_with("Services.h") || file.ends_with("Hooks.h"))
                headers.insert(relative);
            index.Add(relative, WithoutComments(Slurp(path)));
        }
    }
    for (const char* header : kOtherHookHeaders)
        headers.insert(header);
    return index;
}

TEST(HookWiring, TheScannerFindsTheHookMembersOfHookStructsAndTheStructsNestedInThem) {
    SourceIndex index;
    index.Add("a/PrepServices.h", R"(
        struct r_area;
        struct PrepServices {
            using Done = std::function<void()>;
            using Count = int;
            std::function<void(bool raised)> topBarDepth;
            std::function<void(std::function<void()> action)> topBarBackAction;
            Done hideItemTooltip;
            Count notAHook;
            std::function<std::optional<engine::DateTime>()> dungeonEventEnd = {};
            std::function<void(int)> withDefault = [](int level) { (void)level; };
            struct Panel {
                std::function<void()> open;
                int x;
            };
            Panel panel;
            struct Inner {
                int x;
            } inner;
            static PrepServices& Ins() {
                static PrepServices services;
                return services;
            }
        };
        struct LobbyUnit {
            std::function<void()> notAHookStruct;
        };
    )");
    EXPECT_EQ(HookMembers(index, {"a/PrepServices.h"}),
              (std::vector<std::string>{"PrepServices::topBarDepth", "PrepServices::topBarBackAction",
                                        "PrepServices::hideItemTooltip", "PrepServices::dungeonEventEnd",
                                        "PrepServices::withDefault", "PrepServices::Panel::open"}));
}

// Each case: the sources, and the hooks they fill (by struct, namespaces left out).
TEST(HookWiring, AnAssignmentFillsTheHookOfTheStructItsObjectIs) {
    const std::string headers = R"(
        namespace lobby {
        struct LobbyServices {
            std::function<void()> open;
            struct ContinentPanel {
                std::function<void()> open;
                std::function<void()> close;
            };
            ContinentPanel continentPanel;
        };
        LobbyServices& Services();
        }
        struct SceneHooks {
            std::function<void()> open;
            std::function<void(bool)> topBarDepth;
            struct Tabs {
                std::function<void()> show;
            } tabs;
        };
        class SceneManager : public engine::Component {
        public:
            static SceneManager* Ins();
            SceneHooks hooks;
        };
        struct Other {
            std::function<void()> open;
            std::function<void()> close;
        };
        struct MailHooks {
            std::function<void()> close;
        };
        class Mailbox {
        public:
            static MailHooks& Hooks();
        };
    )";
    struct Case {
        const char* what;
        const char* sources;
        std::set<std::string> filled;
    } cases[] = {
        {"a namesake of another struct fills nothing of these",
         "void F(Other& other) { other.open = [] {}; other.close = [] {}; }",
         {"Other::open", "Other::close"}},
        {"a free function's returned struct",
         "void F() { lobby::Services().open = [] {}; }",
         {"LobbyServices::open"}},
        {"a local bound to a function's result, and its nested struct by a member",
         "void F() { lobby::LobbyServices& s = lobby::Services(); s.continentPanel.close = [] {}; }",
         {"LobbyServices::ContinentPanel::close"}},
        {"auto& of a nested member",
         "void F() { auto& panel = lobby::Services().continentPanel; panel.open = [] {}; }",
         {"LobbyServices::ContinentPanel::open"}},
        {"a class's field through a pointer",
         "void F() { SceneManager* scene = SceneManager::Ins(); scene->hooks.open = f; }",
         {"SceneHooks::open"}},
        {"a field declared with its nested struct",
         "void F(SceneManager& scene) { scene.hooks.tabs.show = f; }",
         {"SceneHooks::Tabs::show"}},
        {"a parameter, with +=",
         "void F(SceneHooks* hooks) { hooks->topBarDepth += f; }",
         {"SceneHooks::topBarDepth"}},
        {"a static method's returned struct",
         "void F() { Mailbox::Hooks().close = f; }",
         {"MailHooks::close"}},
        {"a test, a comparison or a longer name fills nothing",
         "void F(SceneHooks& s) { if (s.topBarDepth) s.topBarDepth(true); if (s.topBarDepth == nullptr) {} "
         "s.topBarDepthOther = f; }",
         {"SceneHooks::topBarDepthOther"}},
        {"an object whose type the scanner cannot tell counts for none",
         "void F() { auto* it = Find(); it->open = f; bars_.close = f; }",
         {}},
    };
    for (const Case& c : cases) {
        SourceIndex index;
        index.Add("a/Headers.h", headers);
        index.Add("a/Use.cpp", c.sources);
        EXPECT_EQ(AssignedMembers(index).placed, c.filled) << c.what;
    }
}

TEST(HookWiring, EveryHookAScreenReadsIsFilledOrNamedInTheReadme) {
    const fs::path root = CLIENT_SOURCE_DIR;
    std::set<std::string> headers;
    const SourceIndex index = ProgramSources(root, headers);
    const std::vector<std::string> members = HookMembers(index, headers);
    ASSERT_GT(members.size(), 200u) << "the scanner found the hook structs";
    const Assignments assigned = AssignedMembers(index);
    const std::set<std::string> excused = KnowinglyUnfilled(root);
    std::string unfilled;
    std::set<std::string> seen;
    for (const std::string& member : members) {
        seen.insert(member);
        if (assigned.placed.contains(member) || excused.contains(member))
            continue;
        unfilled += "\n  " + member;
        const auto namesakes = assigned.unplaced.find(member.substr(member.rfind("::") + 2));
        if (namesakes != assigned.unplaced.end()) {
            for (const std::string& where : namesakes->second)
                unfilled += "\n      assigned through an object the scanner cannot place: " + where;
        }
    }
    EXPECT_TRUE(unfilled.empty()) << "hooks that nothing fills and the README does not name:" << unfilled;
    // A name the README excuses is still a hook, and still unfilled.
    for (const std::string& member : excused) {
        EXPECT_TRUE(seen.contains(member)) << member << " is no hook member";
        EXPECT_FALSE(assigned.placed.contains(member))
            << member << " is filled now: take it off the README's list";
    }
}

}  // namespace
