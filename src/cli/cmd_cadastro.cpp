// velt2008-cli cadastro: shows and writes the registration fields of forms 02
// (company data) and 03 (representative and accountable person) through the
// same field rules as the windows. The values of one call are written together
// or not at all.
#include "comum.hpp"

#include "store/transacao.hpp"

#include "store/tabelas_codigo.hpp"
#include "forms/cadastro_gravacao.hpp"
#include "base/fim_programa.hpp"
#include "store/perfil.hpp"
#include "base/texto.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>

namespace velt::cli {

namespace {

// Registers the "cadastro" subcommand, which either prints every registration field of a
// declaration with the name of its coded value, or writes a list of field and value pairs inside
// one database transaction. The action lambda checks option pairing and field names before the
// program starts. It then resolves the declaration key and loads that declaration's profile before
// calling mostra or grava. grava turns municipality and street-type names into codes and moves
// municipality fields to the end. It applies each value through AplicaCampoCadastro and returns at
// the first refusal, before the transaction is confirmed.
struct OpcoesCadastro {
    SeletorDeclaracao seletor;
    std::vector<std::string> campos, valores;
    bool mostrar = false;
};

// When the dictionary has no entry for the form, the title falls back to the form number, so an
// unknown "02" prints as "Ficha 02".
std::string tituloFicha(Programa& p, const std::string& ficha) {
    const Ficha* f = p.dicionario->ficha(ficha);
    return f ? f->texto(AF_No_Descricao) : "Ficha " + ficha;
}

// The name of a coded value (legal nature, municipality, street type); empty for other fields.
std::string descricao(Programa& p, int64_t chave, const CampoCadastro& c, const std::string& valor) {
    // An empty value has no name, so no lookup query runs for it.
    if (valor.empty()) return {};
    Banco& b = *p.banco;
    // Linear search by exact code. When no item matches it returns an empty string, so an unknown
    // code is shown with no description rather than failing.
    auto procura = [&valor](const std::vector<ItemCodigo>& itens) {
        for (const auto& i : itens)
            if (i.codigo == valor) return i.nome;
        return std::string();
    };
    switch (c.regra) {
        // The code "0000" is not looked up and gets an empty description.
        case RegraCampo::Natureza: return valor == "0000" ? "" : NomeNatureza(b, valor);
        case RegraCampo::Municipio:
            // The municipality list depends on the state currently stored in Co_UF_Logradouro for
            // this declaration, so the name is looked up within that state only.
            return procura(MunicipiosDaUF(b, LeCampoCadastro(b, chave, *CampoPorColuna("Co_UF_Logradouro"))));
        case RegraCampo::TipoLogradouro: return procura(TiposLogradouro(b));
        default: return {};
    }
}

// A municipality or street type may be given by its name; the code is stored.
std::string codigoDoNome(Programa& p, int64_t chave, const CampoCadastro& c, const std::string& valor) {
    // The value is passed through unchanged when the field is not a list, is empty, or is all
    // digits (taken as a code already). For example "3550308" is kept as it is, while a name such
    // as "Santos" is searched for.
    if (!c.lista() || valor.empty() || std::all_of(valor.begin(), valor.end(), [](char x) { return x >= '0' && x <= '9'; }))
        return valor;
    Banco& b = *p.banco;
    const auto itens = c.regra == RegraCampo::Municipio
                           ? MunicipiosDaUF(b, LeCampoCadastro(b, chave, *CampoPorColuna("Co_UF_Logradouro")))
                           : TiposLogradouro(b);
    // The comparison ignores case because both sides go through Maiusculas. A name that matches no
    // item is returned as typed and goes on to the field rules.
    const std::string procurado = Maiusculas(valor);
    for (const auto& i : itens)
        if (Maiusculas(i.nome) == procurado) return i.codigo;
    return valor;
}

void mostra(const OpcoesGlobais& g, Programa& p, int64_t chave) {
    // All stored values are read once; each field is then looked up in this result by its column.
    const auto valores = LeCamposCadastro(*p.banco, chave);
    if (g.json) {
        Json campos = Json::array();
        for (const auto& c : CamposCadastro()) {
            const std::string& v = valores.at(c.coluna);
            Json campo = {{"ficha", c.ficha}, {"campo", c.coluna}, {"legenda", c.legenda}, {"valor", v}};
            // The "descricao" key is added only for legal-nature and list fields, and it is
            // present even when empty.
            if (c.regra == RegraCampo::Natureza || c.lista()) campo["descricao"] = descricao(p, chave, c, v);
            campos.push_back(std::move(campo));
        }
        imprimeJson({{"declaracao", chave}, {"campos", std::move(campos)}});
        return;
    }
    // A heading is printed whenever the form number changes from one field to the next, so
    // CamposCadastro must list the fields of each form together to get one heading per form.
    std::string ficha;
    for (const auto& c : CamposCadastro()) {
        if (ficha != c.ficha) {
            ficha = c.ficha;
            std::cout << tituloFicha(p, ficha) << "\n";
        }
        const std::string& v = valores.at(c.coluna);
        const std::string d = descricao(p, chave, c, v);
        // The " - name" suffix appears only when descricao found a name.
        std::cout << "  " << c.coluna << " (" << c.legenda << "): " << v << (d.empty() ? "" : " - " + d) << "\n";
    }
}

int grava(const OpcoesGlobais& g, Programa& p, int64_t chave, const OpcoesCadastro& o) {
    std::vector<std::pair<const CampoCadastro*, std::string>> pedidos;
    // Fields and values are paired by position. The action lambda has already refused calls where
    // the two lists differ in length.
    for (size_t i = 0; i < o.campos.size(); ++i) {
        const CampoCadastro* c = CampoPorColuna(o.campos[i]);
        if (!c) throw ErroDeUso("Campo desconhecido: " + o.campos[i] + " (veja cadastro --mostrar).");
        pedidos.emplace_back(c, o.valores[i]);
    }
    // the municipality is judged against the state given in the same call
    std::stable_partition(pedidos.begin(), pedidos.end(),
                          [](const auto& x) { return x.first->regra != RegraCampo::Municipio; });

    // Every field is written inside this transaction, which is confirmed only after all of them
    // are accepted.
    Transacao t(p.banco->db());
    std::vector<std::pair<const CampoCadastro*, std::string>> gravados;
    for (const auto& [c, valor] : pedidos) {
        // Each value is converted from name to code first, then checked and written by the same
        // rule the windows use, with the form title passed along.
        const auto r = AplicaCampoCadastro(p, p.DeclaracaoAberta, chave, *c, codigoDoNome(p, chave, *c, valor), tituloFicha(p, c->ficha));
        if (!r.aceito) return CodigoSaida::Recusado;  // the transaction rolls back
        // The value recorded is the one the rule returns (r.valor), which can differ from what was
        // typed, for example the code found for a name.
        gravados.emplace_back(c, r.valor);
    }
    // Output is printed only after the confirmation, so a listed value has been committed.
    t.confirma();

    if (g.json) {
        Json lista = Json::array();
        for (const auto& [c, v] : gravados) lista.push_back({{"campo", c->coluna}, {"valor", v}});
        imprimeJson({{"declaracao", chave}, {"gravados", std::move(lista)}});
    } else {
        for (const auto& [c, v] : gravados) std::cout << c->coluna << ": " << v << "\n";
    }
    return CodigoSaida::Concluido;
}

// Runs at static initialisation and adds a factory to comandos(). The options live in a shared_ptr
// so that the action lambda keeps them alive after the factory returns.
const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto o = std::make_shared<OpcoesCadastro>();
        auto* sub = app.add_subcommand(
            "cadastro", "Mostra ou grava os dados cadastrais (fichas 02 e 03) de uma declaração");
        o->seletor.adiciona(*sub);
        auto* campo = sub->add_option("--campo", o->campos, "Nome do campo (coluna), por exemplo No_Nome_Empresarial")
                          ->allow_extra_args(false);
        auto* valor = sub->add_option("--valor", o->valores, "Valor do campo anterior (vazio apaga)")
                          ->allow_extra_args(false);
        auto* mostrar = sub->add_flag("--mostrar", o->mostrar, "Mostra os campos das fichas 02 e 03");
        // --campo and --valor must appear together, and --mostrar cannot be combined with --campo.
        campo->needs(valor);
        valor->needs(campo);
        mostrar->excludes(campo);
        return Comando{sub, [&g, o] {
                           // These usage checks run before inicia, so a wrong call fails without
                           // opening the program or database.
                           if (!o->mostrar && o->campos.empty())
                               throw ErroDeUso("Informe --mostrar, ou --campo com --valor.");
                           if (o->campos.size() != o->valores.size())
                               throw ErroDeUso("Cada --campo precisa do seu --valor.");
                           for (const auto& c : o->campos)
                               if (!CampoPorColuna(c))
                                   throw ErroDeUso("Campo desconhecido: " + c +
                                                               " (veja cadastro --mostrar).");
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui);
                           const int64_t chave = o->seletor.resolve(*p->banco);
                           // The profile must be loaded before the fields are shown or written.
                           CarregaPerfil(p->DeclaracaoAberta, *p->banco, chave);
                           if (o->mostrar) {
                               mostra(g, *p, chave);
                               return CodigoSaida::Concluido;
                           }
                           return grava(g, *p, chave, *o);
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
