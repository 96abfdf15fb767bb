// velt2008-cli ficha: shows a grid form of a declaration, types a value into one
// of its cells or sets a month flag of the Simples forms, through the same form
// model as the windows.
#include "comum.hpp"

#include "calc/contexto.hpp"
#include "forms/carga_ficha.hpp"
#include "forms/confirmacao_grade.hpp"
#include "forms/exibicao.hpp"
#include "forms/indicadores_mes.hpp"
#include "base/fim_programa.hpp"
#include "base/formato_br.hpp"
#include "store/perfil.hpp"
#include "base/texto.hpp"

#include <fmt/format.h>

#include <iostream>

namespace velt::cli {

namespace {

// Registers "ficha", which opens grid form 04A, 04B, 07 or 10 of a declaration through
// AbreFichaNaTela. It then either prints the form, types one value into a cell through
// ConfirmaValorGrade, or sets an IPI, ICMS or ISS month box through ConfirmaIndicadorGrade. The
// action checks the options and uses the form's periodicity to tell grid forms from others. It
// loads the declaration's profile and builds a ContextoCalculo before the model is opened. mostra,
// digita and marca all work on that one ModeloFicha, whose value columns run from
// kPrimeiraColunaValor to ultimaColuna and map to months through PeriodoDaColuna.
struct OpcoesFicha {
    SeletorDeclaracao seletor;
    std::string ficha;
    bool mostrar = false;
    int linha = 0;
    std::string valor;
    int mes = 0;
    std::string indicador, marcado;
};

// Counts UTF-8 code points by skipping continuation bytes, so accented descriptions pad to the
// right width.
size_t largura(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Pads to w characters, on the left when direita is set; text that is already w or longer is never
// cut.
std::string ajusta(const std::string& s, size_t w, bool direita) {
    const size_t n = largura(s);
    if (n >= w) return s;
    return direita ? std::string(w - n, ' ') + s : s + std::string(w - n, ' ');
}

// The message goes to stderr and the command ends with Recusado.
int recusa(const std::string& texto) {
    std::cerr << texto << "\n";
    return CodigoSaida::Recusado;
}

void mostra(const OpcoesGlobais& g, ContextoCalculo& ctx, const ModeloFicha& m) {
    if (g.json) {
        Json colunas = Json::array();
        // Each value column becomes one JSON column with its period. Simples forms also carry the
        // three month flags read from m.meses at that period.
        for (int c = kPrimeiraColunaValor; c <= m.ultimaColuna; ++c) {
            const int periodo = PeriodoDaColuna(m, ctx.perfil(), c);
            Json coluna = {{"periodo", periodo}, {"cabecalho", m.cabecalhos[static_cast<size_t>(c)]}};
            if (m.simples()) {
                const auto& f = m.meses[static_cast<size_t>(periodo)];
                coluna["ipi"] = f.ipi;
                coluna["icms"] = f.icms;
                coluna["iss"] = f.iss;
            }
            colunas.push_back(std::move(coluna));
        }
        Json linhas = Json::array();
        for (int i = 0; i < m.quantidadeLinhas(); ++i) {
            const LinhaFicha& l = m.linha(i);
            Json valores = Json::array();
            for (int c = kPrimeiraColunaValor; c <= m.ultimaColuna; ++c)
                valores.push_back(NumeroExibidoJson(TextoExibido(m, i, c)));
            linhas.push_back({{"item", l.nuItem},
                              {"tipo", l.tipo},
                              {"descricao", l.descricao},
                              {"simbolo", std::string(Apara(l.simbolo))},
                              {"valores", std::move(valores)}});
        }
        imprimeJson({{"ficha", m.ficha},
                     {"titulo", m.atributos.texto(AF_No_Descricao)},
                     {"colunas", std::move(colunas)},
                     {"linhas", std::move(linhas)}});
        return;
    }
    std::cout << m.atributos.texto(AF_No_Descricao) << "\n";
    // Each row is a 72-character description, a space, a 1-character symbol and a space (75 in
    // all), then 18 characters per value column. The header pads wl + 3 so its column titles line
    // up with the values.
    const size_t wl = 72, wv = 18;
    std::string cab = ajusta("", wl + 3, false);
    for (int c = kPrimeiraColunaValor; c <= m.ultimaColuna; ++c)
        cab += ajusta(std::string(Apara(m.cabecalhos[static_cast<size_t>(c)])), wv, true);
    std::cout << cab << "\n";
    if (m.simples()) {
        // A pointer-to-member table lets one loop print the three flag rows. A box shows "[x]"
        // only when the flag string is "1".
        const std::pair<const char*, std::string IndicadoresMes::*> caixas[] = {
            {"Contribuinte do IPI", &IndicadoresMes::ipi},
            {"Contribuinte do ICMS", &IndicadoresMes::icms},
            {"Contribuinte do ISS", &IndicadoresMes::iss}};
        for (const auto& [nome, campo] : caixas) {
            std::string s = ajusta(nome, wl + 3, false);
            for (int c = kPrimeiraColunaValor; c <= m.ultimaColuna; ++c) {
                const auto& f = m.meses[static_cast<size_t>(PeriodoDaColuna(m, ctx.perfil(), c))];
                s += ajusta(f.*campo == "1" ? "[x]" : "[ ]", wv, true);
            }
            std::cout << s << "\n";
        }
    }
    for (int i = 0; i < m.quantidadeLinhas(); ++i) {
        const LinhaFicha& l = m.linha(i);
        std::string s = ajusta(l.descricao, wl, false) + " " + ajusta(l.simbolo, 1, false) + " ";
        for (int c = kPrimeiraColunaValor; c <= m.ultimaColuna; ++c)
            s += ajusta(std::string(Apara(TextoExibido(m, i, c))), wv, true);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        std::cout << s << "\n";
    }
}

// The value column of a month (monthly forms) or the single column.
int colunaDoMes(ContextoCalculo& ctx, const ModeloFicha& m, int mes) {
    // Non-monthly forms always use the first value column, whatever the month. Monthly forms use
    // the column whose period equals mes, and 0 means no column holds that month.
    if (m.periodicidade != "M") return kPrimeiraColunaValor;
    for (int c = kPrimeiraColunaValor; c <= m.ultimaColuna; ++c)
        if (PeriodoDaColuna(m, ctx.perfil(), c) == mes) return c;
    return 0;
}

int digita(const OpcoesGlobais& g, ContextoCalculo& ctx, ModeloFicha& m, const OpcoesFicha& o) {
    // linhaDoItem maps the item number to a row index and is negative when the form has no such
    // item. The message prints the item with two digits, so 5 shows as "05".
    const int linha = m.linhaDoItem(o.linha);
    if (linha < 0) return recusa(fmt::format("A ficha {} não tem a linha {:02}.", m.ficha, o.linha));
    const int coluna = colunaDoMes(ctx, m, o.mes);
    if (coluna == 0) return recusa(fmt::format("O mês {} está fora do período da declaração.", o.mes));
    // the refusals show their message (CODE: text) through the terminal
    const ResultadoConfirmacaoGrade r = ConfirmaValorGrade(ctx, m, linha, coluna, o.valor);
    // A refusal has already shown its message, so only the exit code is returned here.
    if (!r.aceita) return CodigoSaida::Recusado;
    // A value that was accepted but not saved gets its own message.
    if (!r.gravada) return recusa("A ficha não foi gravada.");
    // The value printed is read back from the model after confirmation, so it is shown formatted
    // as the grid displays it, not as typed.
    const std::string exibido(Apara(TextoExibido(m, linha, coluna)));
    if (g.json)
        imprimeJson({{"ficha", m.ficha},
                     {"linha", o.linha},
                     {"periodo", PeriodoDaColuna(m, ctx.perfil(), coluna)},
                     {"valor", NumeroExibidoJson(exibido)}});
    else if (m.periodicidade != "M")
        std::cout << fmt::format("Linha {:02}: {}\n", o.linha, exibido);
    else
        std::cout << fmt::format("Linha {:02}, {}: {}\n", o.linha, Apara(m.cabecalhos[static_cast<size_t>(coluna)]),
                                 exibido);
    return CodigoSaida::Concluido;
}

int marca(const OpcoesGlobais& g, ContextoCalculo& ctx, ModeloFicha& m, const OpcoesFicha& o) {
    if (!m.simples()) throw ErroDeUso("--indicador vale só para as fichas 04A e 04B.");
    // --indicador is limited to ipi, icms and iss by its check, so any value other than ipi or
    // icms here is iss.
    const IndicadorMes qual = o.indicador == "ipi" ? IndicadorMes::IPI
                              : o.indicador == "icms" ? IndicadorMes::ICMS
                                                      : IndicadorMes::ISS;
    const char* legenda = qual == IndicadorMes::IPI    ? "Contribuinte do IPI"
                          : qual == IndicadorMes::ICMS ? "Contribuinte do ICMS"
                                                       : "Contribuinte do ISS";
    const int coluna = colunaDoMes(ctx, m, o.mes);
    if (coluna == 0) return recusa(fmt::format("O mês {} está fora do período da declaração.", o.mes));
    // the window shows the month (applies it) before the box can be clicked
    AplicaIndicadoresMes(ctx, m, o.mes, coluna, true);
    // A false result means the box cannot be set in that month; the message names the month from
    // the program.
    if (!ConfirmaIndicadorGrade(ctx, m, coluna, qual, o.marcado == "sim"))
        return recusa(fmt::format("A caixa \"{}\" não está disponível em {}.", legenda,
                                  ctx.programa.nomeMes(o.mes)));
    if (g.json)
        imprimeJson({{"ficha", m.ficha}, {"indicador", o.indicador}, {"mes", o.mes}, {"marcado", o.marcado == "sim"}});
    else
        std::cout << legenda << ", " << ctx.programa.nomeMes(o.mes) << ": " << (o.marcado == "sim" ? "sim" : "não")
                  << "\n";
    return CodigoSaida::Concluido;
}

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto o = std::make_shared<OpcoesFicha>();
        auto* sub = app.add_subcommand("ficha", "Mostra uma ficha de grade (04A, 04B, 07, 10) de uma declaração, "
                                                "digita um valor numa linha ou marca um indicador do mês");
        o->seletor.adiciona(*sub);
        sub->add_option("--ficha", o->ficha, "Número da ficha: 04A, 04B, 07 ou 10")->required();
        auto* mostrar = sub->add_flag("--mostrar", o->mostrar, "Mostra a ficha");
        auto* linha = sub->add_option("--linha", o->linha, "Item da linha em que o valor é digitado")
                          ->transform(decimal());
        auto* valor = sub->add_option("--valor", o->valor, "Valor digitado (convenção brasileira: 1.234,56)");
        // Months outside 1 to 12 are refused by the parser. A declaration shorter than a year is
        // caught later by colunaDoMes.
        sub->add_option("--mes", o->mes, "Mês da coluna (1 a 12) nas fichas mensais")
            ->transform(decimal())
            ->check(CLI::Range(1, 12).description("1 a 12"));
        auto* indicador = sub->add_option("--indicador", o->indicador, "ipi, icms ou iss")
                              ->check(CLI::IsMember({"ipi", "icms", "iss"}));
        auto* marcado = sub->add_option("--marcado", o->marcado, "sim ou não")->check(CLI::IsMember({"sim", "nao"}));
        linha->needs(valor);
        valor->needs(linha);
        indicador->needs(marcado);
        marcado->needs(indicador);
        // --mostrar excludes both editing modes, and typing a value excludes setting a box, so
        // exactly one action runs.
        mostrar->excludes(linha)->excludes(indicador);
        linha->excludes(indicador);
        return Comando{sub, [&g, o] {
                           // --linha defaults to 0, so --linha 0 counts as not given.
                           if (!o->mostrar && o->linha == 0 && o->indicador.empty())
                               throw ErroDeUso("Informe --mostrar, --linha com --valor, ou --indicador.");
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui, o->mostrar);
                           // An empty periodicity marks a form that is not a grid form.
                           const std::string periodicidade = PeriodicidadeDaFicha(*p->dicionario, o->ficha);
                           if (periodicidade.empty())
                               throw ErroDeUso("A ficha " + o->ficha +
                                                           " não é uma ficha de grade (04A, 04B, 07 ou 10).");
                           // Monthly forms need --mes for typing and marking but not for
                           // --mostrar.
                           if (!o->mostrar && periodicidade == "M" && o->mes == 0)
                               throw ErroDeUso("Informe --mes (1 a 12) para a ficha " + o->ficha + ".");
                           const int64_t chave = o->seletor.resolve(*p->banco);
                           CarregaPerfil(p->DeclaracaoAberta, *p->banco, chave);
                           ContextoCalculo ctx(*p, p->DeclaracaoAberta);
                           auto m = AbreFichaNaTela(ctx, o->ficha);
                           if (o->mostrar) {
                               mostra(g, ctx, *m);
                               return CodigoSaida::Concluido;
                           }
                           if (!o->indicador.empty()) return marca(g, ctx, *m, *o);
                           // Forms with periodicity "A" never need --mes, so 1 is set before
                           // typing. colunaDoMes returns the single column for every non-monthly
                           // form anyway.
                           if (periodicidade == "A") o->mes = 1;
                           return digita(g, ctx, *m, *o);
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
