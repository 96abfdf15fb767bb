// velt2008-cli comparar: what differs between two declarations of one company,
// form by form and line by line, with the Simples due per month on each side.
#include "comum.hpp"

#include "base/fim_programa.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "compare/comparacao_declaracoes.hpp"
#include "compare/programa_temporario.hpp"
#include "lifecycle/selecao_declaracao.hpp"
#include "shell/inicializacao.hpp"

#include <iostream>

namespace velt::cli {

namespace {

// Registers "comparar", which turns the options into a first and a second side. It then compares
// either two stored keys through ComparaDeclaracoes or a stored key against a file through
// ComparaComArquivo, and prints the result as JSON or as a text report. The exit code is Concluido
// when the sides are equal and Recusado otherwise. An ErroComparacao raised while choosing or
// comparing the sides is written to stderr and its own code is returned. The options are a static
// OpcoesComparar bound to CLI11, filled by the parse and then read by executa.
struct OpcoesComparar {
    std::vector<std::int64_t> declaracoes;
    std::string cnpj;
    bool retificadora = false, especial = false;
    std::string arquivo;
};

constexpr const char* kAjuda =
    "Compara duas declarações da mesma empresa, ficha a ficha e linha a linha, com o Simples devido por mês "
    "de cada uma. A primeira é --declaracao K1 ou --cnpj C (a original do CNPJ; com --retificadora, a "
    "retificadora); a segunda é --declaracao K2 ou --arquivo ARQUIVO (.DEC gravado ou .txt de importação, lido "
    "numa pasta temporária sem alterar o banco). Só com --cnpj C, compara a original de C com a sua "
    "retificadora. As linhas calculadas são atualizadas antes, como na impressão. Saída: 0 iguais, 1 diferentes, 2 uso ou declaração não encontrada, 4 arquivo ilegível.";

// Used only for display; JSON output carries the raw CNPJ.
std::string cnpj(const std::string& c) { return FormataTexto(c, "@@.@@@.@@@/@@@@-@@"); }

// A file side is named by its path and a stored side by its key. The receipt is added only when
// present, and the whole line goes through TextoVisivel.
std::string descreve(const LadoComparacao& l) {
    std::string s = l.arquivo.empty() ? "declaração " + std::to_string(l.declaracao) : "arquivo " + l.arquivo;
    s += " - " + l.nome + " - CNPJ " + cnpj(l.cnpj) + " - " + l.tipo;
    if (!l.recibo.empty()) s += " (recibo " + l.recibo + ")";
    return TextoVisivel(s);
}

Json lado(const LadoComparacao& l) {
    // Exactly one of "declaracao" and "arquivo" is non-null: a file side has a null key and a
    // stored side has a null path.
    return {{"declaracao", l.arquivo.empty() ? Json(l.declaracao) : Json()},
            {"arquivo", l.arquivo.empty() ? Json() : Json(l.arquivo)},
            {"cnpj", l.cnpj},
            {"nome", l.nome},
            {"tipo", l.tipo},
            {"situacao", l.situacao},
            {"recibo", l.recibo}};
}

// An absent value becomes JSON null, not an empty string or zero, so "missing on one side" stays
// distinct from a zero amount.
Json opcional(const std::optional<std::string>& t) { return t ? Json(*t) : Json(); }
Json opcional(const std::optional<Moeda>& m) { return m ? NumeroJson(*m) : Json(); }

void imprimeJsonComparacao(const ComparacaoDeclaracoes& c) {
    Json fichas = Json::array();
    for (const auto& f : c.fichas) {
        Json itens = Json::array();
        for (const auto& i : f.itens)
            itens.push_back({{"registro", i.registro},
                             {"item", i.item},
                             {"mes", i.mes},
                             {"periodo", i.periodo},
                             {"antes", opcional(i.antes)},
                             {"depois", opcional(i.depois)},
                             {"calculado", i.calculado}});
        fichas.push_back({{"pasta", f.pasta},
                          {"ficha", f.ficha},
                          {"descricao", f.descricao},
                          {"naPrimeira", f.naPrimeira},
                          {"naSegunda", f.naSegunda},
                          {"itens", std::move(itens)}});
    }
    Json simples = Json::array();
    for (const auto& s : c.simples)
        simples.push_back({{"mes", s.mes}, {"nome", s.nome}, {"antes", opcional(s.antes)},
                           {"depois", opcional(s.depois)}, {"mudou", s.mudou()}});
    // "diferencas" is the count from quantidade(), the same number the text report prints.
    imprimeJson({{"iguais", c.iguais()},
                 {"diferencas", c.quantidade()},
                 {"primeira", lado(c.primeira)},
                 {"segunda", lado(c.segunda)},
                 {"fichas", std::move(fichas)},
                 {"itemSimples", c.itemSimples},
                 {"simples", std::move(simples)}});
}

// An absent text prints "(ausente)" and an absent amount prints "-", so the two kinds of gap look
// different in the report.
std::string texto(const std::optional<std::string>& t) { return t ? TextoVisivel(*t) : "(ausente)"; }
std::string texto(const std::optional<Moeda>& m) { return m ? TextoMontante(*m) : "-"; }

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx). For example "mês" is 4 bytes
// but counts as 3.
size_t caracteres(const std::string& s) {
    size_t n = 0;
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}

// Right-aligned (or left-aligned) in `largura` characters.
std::string alinha(const std::string& s, size_t largura, bool esquerda = false) {
    // Text at or over the width is returned whole, not cut, so a long value pushes the following
    // columns right. For example alinha("Primeira", 18) adds 10 leading spaces.
    const size_t n = caracteres(s);
    if (n >= largura) return s;
    return esquerda ? s + std::string(largura - n, ' ') : std::string(largura - n, ' ') + s;
}

void imprimeTexto(const ComparacaoDeclaracoes& c) {
    std::cout << "Primeira: " << descreve(c.primeira) << "\n";
    std::cout << "Segunda: " << descreve(c.segunda) << "\n";
    for (const auto& f : c.fichas) {
        std::cout << "\n" << f.pasta << " - " << f.descricao << "\n";
        // A form present on one side only is flagged, and its items are still listed.
        if (!f.naPrimeira) std::cout << "  (ficha somente na segunda declaração)\n";
        if (!f.naSegunda) std::cout << "  (ficha somente na primeira declaração)\n";
        for (const auto& i : f.itens) {
            std::cout << "  ";
            if (!i.registro.empty()) std::cout << TextoVisivel(i.registro) << " - ";
            std::cout << i.item;
            if (!i.periodo.empty()) std::cout << " - " << i.periodo;
            std::cout << ": " << texto(i.antes) << " -> " << texto(i.depois);
            if (i.calculado) std::cout << " (calculada)";
            std::cout << "\n";
        }
    }
    // The Simples table is printed only when there are monthly rows; each row whose value changed
    // is marked with "  *".
    if (!c.simples.empty()) {
        std::cout << "\nSimples devido por mês (" << c.itemSimples << "):\n";
        // The 10 blank columns line up with the month names, which are left-aligned in 10; both
        // value columns are right-aligned in 18.
        std::cout << "  " << std::string(10, ' ') << alinha("Primeira", 18) << alinha("Segunda", 18) << "\n";
        for (const auto& s : c.simples) {
            std::cout << "  " << alinha(s.nome, 10, true) << alinha(texto(s.antes), 18) << alinha(texto(s.depois), 18)
                      << (s.mudou() ? "  *" : "") << "\n";
        }
    }
    std::cout << "\n";
    if (c.iguais()) std::cout << "As declarações são iguais.\n";
    else std::cout << "As declarações diferem em " << c.quantidade() << (c.quantidade() == 1 ? " item.\n" : " itens.\n");
}

// When the CNPJ has no matching declaration, the error carries the usage exit code, so "not found"
// ends like a wrong call, as the help text states.
std::int64_t doCnpj(Banco& banco, const OpcoesComparar& o, bool retificadora) {
    if (auto chave = DeclaracaoDoCnpj(banco, o.cnpj, retificadora, o.especial)) return *chave;
    throw ErroComparacao("Declaração " + std::string(retificadora ? "retificadora" : "original") + " do CNPJ " +
                             TextoVisivel(o.cnpj) + " não encontrada.",
                         CodigoSaida::Uso);
}

int executa(const OpcoesGlobais& g, const OpcoesComparar& o) {
    const size_t chaves = o.declaracoes.size();
    const bool arquivo = !o.arquivo.empty(), porCnpj = !o.cnpj.empty();
    // Refuses more than two sources in total (for example two --declaracao plus --arquivo). It
    // also refuses --cnpj --retificadora with nothing else, which leaves no second side, and any
    // call with neither --cnpj nor a key, which leaves no first side.
    if (chaves + (porCnpj ? 1 : 0) + (arquivo ? 1 : 0) > 2 || (porCnpj && o.retificadora && chaves == 0 && !arquivo) ||
        (!porCnpj && chaves == 0))
        throw ErroDeUso("Informe a primeira declaração (--declaracao ou --cnpj) e a segunda "
                                    "(--declaracao ou --arquivo).");
    // One key alone gives a first side but no second.
    if (!porCnpj && chaves == 1 && !arquivo)
        throw ErroDeUso("Informe a segunda declaração (--declaracao ou --arquivo).");
    InteracaoTerminal ui(g.resposta());
    auto p = inicia(g, ui);
    Banco& banco = *p->banco;
    try {
        // With --cnpj the first side is that CNPJ's original, or its retificadora when the flag is
        // set; otherwise it is the first --declaracao.
        const std::int64_t primeira = porCnpj ? doCnpj(banco, o, o.retificadora) : o.declaracoes[0];
        ComparacaoDeclaracoes c;
        if (arquivo) {
            OpcoesInicio inicio;
            inicio.executavel = g.executavel;
            // The file is read against the pristine folder beside the executable; only the
            // executable path is filled in the start options.
            c = ComparaComArquivo(*p, primeira, o.arquivo, PastaPristinaPadrao(inicio.executavel));
        } else {
            // Two keys use the second one. A bare --cnpj compares the original with the
            // retificadora of the same CNPJ. --cnpj with one key uses that key as the second side.
            const std::int64_t segunda = chaves == 2 ? o.declaracoes[1]
                                         : porCnpj && chaves == 0 ? doCnpj(banco, o, true)
                                                                  : o.declaracoes.back();
            // Both sides are read from the same program and database.
            c = ComparaDeclaracoes(*p, primeira, *p, segunda);
        }
        if (g.json) imprimeJsonComparacao(c);
        else imprimeTexto(c);
        // Differences are reported through the exit code as well as in the output.
        return c.iguais() ? CodigoSaida::Concluido : CodigoSaida::Recusado;
    } catch (const ErroComparacao& e) {
        std::cerr << TextoVisivel(e.what(), true) << "\n";
        return e.codigo();
    }
}

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("comparar", kAjuda);
        // Static, so the bound option storage outlives this factory and is shared by the action
        // lambda.
        static OpcoesComparar o;
        // TakeAll keeps every --declaracao in the order given, one value per flag. More than two
        // are refused in executa.
        sub->add_option("--declaracao", o.declaracoes, "Chave da declaração (In_Declaracao); até duas vezes")
            ->transform(decimal())
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        auto* cnpj = sub->add_option("--cnpj", o.cnpj, "CNPJ da primeira declaração (14 dígitos)");
        // --retificadora and --especial only change how --cnpj is resolved, so each requires it.
        sub->add_flag("--retificadora", o.retificadora, "Com --cnpj: a retificadora como primeira declaração")
            ->needs(cnpj);
        sub->add_flag("--especial", o.especial, "Com --cnpj: as declarações de situação especial")->needs(cnpj);
        sub->add_option("--arquivo", o.arquivo, "Arquivo .DEC ou .txt da segunda declaração");
        return Comando{sub, [&g] { return executa(g, o); }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
