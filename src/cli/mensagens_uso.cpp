/*
 * Translates CLI11's parse errors and option type names into Portuguese. MensagemDeUso tries the
 * regular expressions of a table, built once on first use, in order against the whole English
 * text. It formats the first match with its captured parts, and an unmatched text passes through
 * unchanged. TraduzTiposDasOpcoes walks the app and, recursively, each of its commands, replacing
 * the leading type word shown for each option.
 */
#include "mensagens_uso.hpp"

#include <functional>
#include <regex>
#include <string_view>
#include <utility>
#include <vector>

namespace velt::cli {

namespace {

// CLI11's error texts (English, built by the library) and their Portuguese form;
// "$n" are the parts the pattern captured. The first pattern that matches the
// whole text wins.
struct Traducao {
    std::regex padrao;
    const char* texto;
};

const std::vector<Traducao>& traducoes() {
    // The table is compiled once, on the first error, because building std::regex is costly. Order
    // matters: "A subcommand is required" would also match the later, broader "(.+) is required",
    // so the specific pattern must come first.
    static const std::vector<Traducao> tabela = [] {
        const std::pair<const char*, const char*> pares[] = {
            {R"(A subcommand is required)", "Informe um comando."},
            {R"(Requires at least (\d+) subcommands?.*)", "Informe um comando."},
            {R"(Requires at most (\d+) subcommands?.*)", "Informe um só comando."},
            {R"(The following arguments? (?:was|were) not expected: (.*))", "Argumento não esperado: $1"},
            {R"(Could not convert: (.+) = (.*))", "Valor inválido para $1: $2"},
            {R"(The value (.+) is not an allowed value for (.+))", "Valor inválido para $2: $1"},
            {R"((.+): too many inputs for a flag)", "A opção $1 não recebe valor."},
            {R"((.+): Should be true/false or a number)", "A opção $1 não recebe valor."},
            {R"((.+) was given a disallowed flag override)", "A opção $1 não recebe valor."},
            {R"(Expected exactly (\d+) arguments? to (.+), got (\d+))", "A opção $2 espera $1 valor(es) e recebeu $3."},
            {R"(Expected at least (\d+) arguments? to (.+), got (\d+))",
             "A opção $2 espera ao menos $1 valor(es) e recebeu $3."},
            {R"((.+): At least (\d+) required but received (\d+))",
             "A opção $1 espera ao menos $2 valor(es) e recebeu $3."},
            {R"((.+): At Most (\d+) required but received (\d+))",
             "A opção $1 aceita no máximo $2 valor(es) e recebeu $3."},
            {R"((.+): \d+ required .* missing)", "Falta o valor da opção $1."},
            {R"((.+): (.*) not in \{(.*)\})", "Valor inválido para $1: $2 (valores aceitos: $3)."},
            {R"((.+): Value (.*) not in range (.+) to (.+))", "Valor inválido para $1: $2 (de $3 a $4)."},
            {R"((.+): Value (.*) could not be converted.*)", "Valor inválido para $1: $2"},
            {R"((.+): Failed parsing (.*) as a .*)", "Valor inválido para $1: $2"},
            {R"((.+) is required)", "A opção $1 é obrigatória."},
            {R"((.+) requires (.+))", "A opção $1 requer $2."},
            {R"((.+) excludes (.+))", "A opção $1 não pode ser usada com $2."},
            {R"((.+) not found)", "Opção desconhecida: $1"},
        };
        std::vector<Traducao> t;
        for (const auto& [padrao, texto] : pares) t.push_back({std::regex(padrao), texto});
        return t;
    }();
    return tabela;
}

const char* tipoEmPortugues(std::string_view tipo) {
    if (tipo == "TEXT") return "TEXTO";
    if (tipo == "INT" || tipo == "UINT" || tipo == "FLOAT" || tipo == "NUMBER") return "NÚMERO";
    if (tipo == "BOOLEAN") return "SIM/NÃO";
    return nullptr;
}

}  // namespace

std::string MensagemDeUso(const CLI::App* /*app*/, const CLI::Error& erro) {
    const std::string original = erro.what();
    std::string texto = original;
    for (const auto& t : traducoes()) {
        std::smatch m;
        // regex_match needs the whole text to match. For example, "Could not convert: --ano = x"
        // captures "--ano" and "x" and becomes "Valor inválido para --ano: x".
        if (std::regex_match(original, m, t.padrao)) {
            texto = m.format(t.texto);
            break;
        }
    }
    // The help hint is appended whether or not a translation was found.
    return texto + "\nUse --help para mais informações.\n";
}

void TraduzTiposDasOpcoes(CLI::App& app) {
    for (CLI::Option* opcao : app.get_options()) {
        // the shown type is the option's own followed by its validators' descriptions
        std::string tipo = opcao->get_type_name();
        // A shown type such as "INT:POSITIVE" is compared only up to its first colon. With no
        // colon, substr with npos keeps the whole text.
        const auto dois = tipo.find(':');
        const std::string base = tipo.substr(0, dois);
        // An option whose shown type is empty is left as it is.
        if (base.empty()) continue;
        // Types that tipoEmPortugues does not know (it returns null) keep their English name.
        if (const char* traduzido = tipoEmPortugues(base)) opcao->type_name(traduzido);
    }
    // The empty filter makes get_subcommands return every command, so the commands' own commands
    // are translated too.
    for (CLI::App* comando : app.get_subcommands(std::function<bool(CLI::App*)>{})) TraduzTiposDasOpcoes(*comando);
}

}  // namespace velt::cli
