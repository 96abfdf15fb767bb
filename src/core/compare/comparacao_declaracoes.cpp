/*
 * Compares two declarations field by field. Both must be found by DeclaracaoLiquidada, and both
 * have their computed lines recalculated before each is snapshotted. They must share a CNPJ. For
 * each form in the first program's dictionary, values are paired by row, field and month, and
 * pairs whose stored values differ become DiferencaItem entries. The Simples amount due is merged
 * month by month. ComparaComArquivo first imports a file into a temporary program and compares
 * against that.
 */
#include "compare/comparacao_declaracoes.hpp"

#include "base/fim_programa.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "compare/programa_temporario.hpp"
#include "compare/retrato_declaracao.hpp"
#include "forms/segundo_plano.hpp"
#include "lifecycle/selecao_declaracao.hpp"
#include "store/programa.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace velt {

namespace {

using Chave = std::tuple<std::string, int, int>;  // row, field, month

// Row, field order and month identify a value on both sides.
Chave chave(const ValorRetratado& v) { return {v.chaveRegistro, v.ordemItem, v.mes}; }

struct Par {
    const ValorRetratado* antes = nullptr;
    const ValorRetratado* depois = nullptr;
};

DiferencaItem diferenca(const Programa& p, const Par& par) {
    // The identifying fields come from whichever side exists. The period name is set only for a
    // month above 0. A value counts as computed if either side computed it.
    const ValorRetratado& v = par.antes ? *par.antes : *par.depois;
    DiferencaItem d;
    d.registro = v.registro;
    d.item = v.item;
    d.mes = v.mes;
    if (v.mes > 0) d.periodo = p.nomeMes(v.mes);
    if (par.antes) d.antes = par.antes->exibido;
    if (par.depois) d.depois = par.depois->exibido;
    d.calculado = (par.antes && par.antes->calculado) || (par.depois && par.depois->calculado);
    return d;
}

// The differing values of one form: the first side's order, then what only the second has.
std::vector<Par> difere(const std::vector<ValorRetratado>& a, const std::vector<ValorRetratado>& b) {
    // emplace keeps the first entry for a key repeated in b. Values present on both sides are
    // compared by their stored text, not their displayed text, and equal ones are dropped.
    std::map<Chave, const ValorRetratado*> deB;
    for (const auto& v : b) deB.emplace(chave(v), &v);
    std::set<Chave> vistos;
    std::vector<Par> pares;
    for (const auto& v : a) {
        vistos.insert(chave(v));
        auto it = deB.find(chave(v));
        if (it == deB.end()) pares.push_back({&v, nullptr});
        else if (it->second->gravado != v.gravado) pares.push_back({&v, it->second});
    }
    // Values only in b come last, in b's order.
    for (const auto& v : b)
        if (!vistos.count(chave(v))) pares.push_back({nullptr, &v});
    return pares;
}

const std::vector<ValorRetratado>& valoresDe(const RetratoDeclaracao& r, const std::string& ficha) {
    // A static empty vector lets a form with no values return a reference.
    static const std::vector<ValorRetratado> nenhum;
    auto it = r.valores.find(ficha);
    return it == r.valores.end() ? nenhum : it->second;
}

bool tem(const RetratoDeclaracao& r, const std::string& ficha) {
    return std::find(r.fichas.begin(), r.fichas.end(), ficha) != r.fichas.end();
}

void exigeLiquidada(Programa& p, std::int64_t declaracao) {
    // A missing declaration is reported with CodigoSaida::Uso.
    if (!DeclaracaoLiquidada(*p.banco, declaracao))
        throw ErroComparacao("Declaração " + std::to_string(declaracao) + " não encontrada.", CodigoSaida::Uso);
}

// The computed lines of a declaration brought up to date before they are read,
// as printing and verification do: its grid forms loaded in background and saved.
void atualizaCalculos(Programa& p, std::int64_t declaracao) {
    PerfilDeclaracao perfil;
    // When the profile does not load, nothing is recalculated and the values are read as stored.
    if (CarregaPerfil(perfil, *p.banco, declaracao)) RecalculaDeclaracao(p, perfil, true);
}

}  // namespace

std::size_t ComparacaoDeclaracoes::quantidade() const {
    std::size_t n = 0;
    for (const auto& f : fichas) n += f.itens.empty() ? 1 : f.itens.size();
    return n;
}

ComparacaoDeclaracoes ComparaDeclaracoes(Programa& a, std::int64_t primeira, Programa& b, std::int64_t segunda) {
    exigeLiquidada(a, primeira);
    exigeLiquidada(b, segunda);
    atualizaCalculos(a, primeira);
    // The same declaration in the same program is recalculated only once.
    if (&a != &b || primeira != segunda) atualizaCalculos(b, segunda);
    const RetratoDeclaracao ra = RetrataDeclaracao(a, primeira);
    const RetratoDeclaracao rb = RetrataDeclaracao(b, segunda);
    if (ra.lado.cnpj != rb.lado.cnpj)
        throw ErroComparacao("As declarações são de empresas diferentes (CNPJ " +
                                 FormataTexto(ra.lado.cnpj, "@@.@@@.@@@/@@@@-@@") + " e " +
                                 FormataTexto(rb.lado.cnpj, "@@.@@@.@@@/@@@@-@@") + ").",
                             CodigoSaida::Uso);
    ComparacaoDeclaracoes c;
    c.primeira = ra.lado;
    c.segunda = rb.lado;
    // Forms come from the first program's dictionary, and a form absent from both declarations is
    // skipped.
    for (const Ficha& f : a.dicionario->aFichas()) {
        const std::string numero = f.numeroFicha();
        DiferencaFicha d;
        d.naPrimeira = tem(ra, numero);
        d.naSegunda = tem(rb, numero);
        if (!d.naPrimeira && !d.naSegunda) continue;
        std::vector<Par> pares = difere(valoresDe(ra, numero), valoresDe(rb, numero));
        // grid forms line by line, each line month by month
        std::stable_sort(pares.begin(), pares.end(), [](const Par& x, const Par& y) {
            const ValorRetratado& vx = x.antes ? *x.antes : *x.depois;
            const ValorRetratado& vy = y.antes ? *y.antes : *y.depois;
            if (vx.mes == 0 || vy.mes == 0) return false;
            return std::tie(vx.ordemItem, vx.mes) < std::tie(vy.ordemItem, vy.mes);
        });
        for (const Par& p : pares) d.itens.push_back(diferenca(a, p));
        // A form stays in the result when it has differences or exists on only one side.
        if (d.itens.empty() && d.naPrimeira == d.naSegunda) continue;
        d.pasta = std::string(Apara(f.texto(AF_No_Pasta)));
        d.ficha = numero;
        d.descricao = std::string(Apara(f.texto(AF_No_Descricao)));
        c.fichas.push_back(std::move(d));
    }
    // The Simples item comes from the first side, or from the second when the first has none.
    c.itemSimples = !ra.itemSimples.empty() ? ra.itemSimples : rb.itemSimples;
    // Months from both sides are united. A side without a given month leaves its value at the
    // default.
    std::set<int> meses;
    for (const auto& [m, v] : ra.simplesDevido) meses.insert(m);
    for (const auto& [m, v] : rb.simplesDevido) meses.insert(m);
    for (int m : meses) {
        SimplesDoMes s;
        s.mes = m;
        s.nome = a.nomeMes(m);
        if (auto it = ra.simplesDevido.find(m); it != ra.simplesDevido.end()) s.antes = it->second;
        if (auto it = rb.simplesDevido.find(m); it != rb.simplesDevido.end()) s.depois = it->second;
        c.simples.push_back(s);
    }
    return c;
}

ComparacaoDeclaracoes ComparaComArquivo(Programa& p, std::int64_t primeira, const std::filesystem::path& arquivo,
                                        const std::filesystem::path& pastaPristina) {
    // the declaration named first is checked before the file is read
    exigeLiquidada(p, primeira);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(arquivo, ec))
        throw ErroComparacao("Arquivo " + TextoVisivel(arquivo.string()) + " não encontrado.", CodigoSaida::Falha);
    // The file is imported into a temporary program built from pastaPristina. Import returns the
    // declaration number inside that temporary database.
    ProgramaTemporario temporario(pastaPristina, p.credenciais);
    const std::int64_t importada = temporario.Importa(arquivo);
    ComparacaoDeclaracoes c = ComparaDeclaracoes(p, primeira, temporario.programa(), importada);
    // The second side's number belongs to the temporary database, so it is cleared and replaced by
    // the file path.
    c.segunda.declaracao = 0;
    c.segunda.arquivo = arquivo.string();
    return c;
}

}  // namespace velt
