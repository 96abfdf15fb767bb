/*
 * Reads one settled declaration into a RetratoDeclaracao for comparison. RetrataDeclaracao fetches
 * the DECLARACAO row, fills in the side's identity and then walks the forms the profile selects.
 * Form 01 is read field by field through the R01 layout; every other form is read row by row and
 * field by field through its table layout. Each value gets a written text, which decides equality
 * (all-digit numeric codes lose their leading zeros), and a shown text with amounts formatted and
 * codes named from their tables. Simples forms also add the amount due per month, and each form's
 * dictionary supplies descriptions and computed-line kinds.
 */
#include "compare/retrato_declaracao.hpp"

#include "base/fim_programa.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "compare/programa_temporario.hpp"
#include "decfile/campos_registro.hpp"
#include "decfile/fichas_kvb.hpp"
#include "decfile/formato_campo.hpp"
#include "decfile/layout_r01.hpp"
#include "forms/exibicao_lista.hpp"
#include "lifecycle/lista_fichas.hpp"
#include "store/programa.hpp"

#include <algorithm>

namespace velt {

namespace {

// The fields of R01 that name the declaration rather than describe it.
bool identidade(const std::string& coluna) {
    // These R01 fields are left out of the compared values because they appear in the side's
    // identity instead.
    return coluna == "Nu_CNPJ" || coluna == "In_SituacaoDeclaracao" || coluna == "In_Retificadora" ||
           coluna == "Nu_ReciboRetificadora";
}

// The line whose sum the declaration's header carries as the total Simples due.
int itemSimplesDevido(const std::string& ficha) { return ficha == kFichaSimplesMajorada ? 37 : 19; }

// The column that identifies a row of a list form; rows of other forms match by order.
const char* chaveNatural(const std::string& ficha) { return ficha == "06" ? "Nu_CPF" : nullptr; }

// Descriptions read from DIC_LINHAS for one form: by layout order for fields, and by item number
// for lines.
struct DicionarioFicha {
    std::map<int, std::string> descricaoLayout;  // layout order -> description
    std::map<int, int> tipoItem;                 // item -> line kind
    std::map<int, std::string> descricaoItem;    // item -> description
};

DicionarioFicha leDicionario(Banco& b, const std::string& ficha) {
    DicionarioFicha d;
    const Registros r = b.consulta(
        "SELECT Nu_Ordem_Layout, No_Descricao, Nu_Item, In_Captacao_Col1, In_Tipo_Apresentacao FROM DIC_LINHAS "
        "WHERE Nu_Ficha = ?",
        ficha);
    for (size_t i = 0; i < r.tamanho(); ++i) {
        const std::string descricao(Apara(r.texto(i, "No_Descricao")));
        const int ordem = static_cast<int>(inteiroDe(r.campo(i, "Nu_Ordem_Layout")));
        const int tipo = static_cast<int>(inteiroDe(r.campo(i, "In_Tipo_Apresentacao")));
        // Only rows with a positive layout order and presentation kind 0, 1 or 3 describe a field.
        // Other rows still count for their item.
        if (ordem > 0 && (tipo == 0 || tipo == 1 || tipo == 3)) d.descricaoLayout[ordem] = descricao;
        const int item = static_cast<int>(inteiroDe(r.campo(i, "Nu_Item")));
        // The first row of an item wins: later rows with the same Nu_Item change neither its kind
        // nor its description.
        if (item > 0 && !d.tipoItem.count(item)) {
            d.tipoItem[item] = static_cast<int>(inteiroDe(r.campo(i, "In_Captacao_Col1")));
            d.descricaoItem[item] = descricao;
        }
    }
    return d;
}

// A value as shown, by its format code.
std::string exibe(int codigo, const Valor& v) {
    // Amount codes go through TextoMontante with two decimals, while 16 and 34 keep up to four.
    // Code 22 shows yes for any non-blank text other than "0" or "False", and 39 is shown as a
    // date.
    switch (codigo) {
        case 10: case 11: case 12: case 13: case 15: case 17: case 32:
            return TextoMontante(MontanteDe(v));
        case 16: case 34: return Formata(MontanteDe(v), "###,###,###,##0.00##");
        case 22: {
            const std::string t(Apara(textoDe(v)));
            return TextoSimNao(!t.empty() && t != "0" && t != "False" ? "1" : "0");
        }
        case 39: return DataParaTela(Apara(textoDe(v)));
        default: return std::string(Apara(textoDe(v)));
    }
}

// A field's text under the file's character rule (accents folded, upper case).
std::string comoGravado(std::string texto) {
    // The check works on the copy taken by value, so the caller's text stays as read.
    TestaCaracterValido(texto, 1);
    return texto;
}

// Codes of a numeric field compare by value: "11" is "0011" (blanks and zeros on the left).
bool formatoNumerico(int codigo) {
    return codigo == 3 || codigo == 4 || codigo == 5 || codigo == 14 || codigo == 21 || codigo == 23 || codigo == 38;
}
std::string normalizado(int codigo, std::string texto) {
    if (!formatoNumerico(codigo)) return texto;
    const std::string t(Apara(texto));
    // A blank or non-digit text comes back untouched, spaces included. Otherwise " 0011" under
    // code 4 gives "11", and "0000" gives "0".
    if (t.empty() || !SoDigitos(t)) return texto;
    const size_t n = t.find_first_not_of('0');
    return n == std::string::npos ? "0" : t.substr(n);
}

// The code tables that name a column's codes.
struct TabelaTermos {
    const char* coluna;
    const char* tabela;
    const char* chave;
    const char* nome;
};
// termo matches columns without regard to case. Both agreement-month columns share CB_PAMES.
constexpr TabelaTermos kTermos[] = {
    {"In_Evento", "CB_SITUACAO", "In_Situacao", "No_Situacao"},
    {"In_FormaTributacao", "CB_FORMA_TRIBUTACAO", "In_Tributacao", "No_Tributacao"},
    {"In_Enquadramento", "CB_ENQUADRAMENTO", "In_Enquadramento", "No_Enquadramento"},
    {"In_CriterioReceita", "CB_CRITERIO_RECEITA", "In_Criterio_Receita", "No_Criterio_Receita"},
    {"Da_MesInicioConvenioEstado", "CB_PAMES", "In_Mes", "No_Nomes"},
    {"Da_MesInicioConvenioMunicipio", "CB_PAMES", "In_Mes", "No_Nomes"},
    {"Co_Natureza_Juridica", "CB_NATUREZA_JURIDICA", "Co_Natureza_Juridica", "No_Natureza_Juridica"},
    {"Co_Atividade_Economica", "ATIVIDADE_ECONOMICA", "Co_Atividade_Economica", "No_Atividade_Economica"},
    {"Co_Tipo_Logradouro", "CB_TIPO_LOGRADOURO", "Co_Tipo_Logradouro", "No_Tipo_Logradouro"},
    {"Co_Municipio", "CB_MUNICIPIO", "Co_Municipio", "No_Municipio"},
    {"Co_PAIS", "CB_PAIS", "Co_PAIS", "No_PAIS"},
    {"In_Tipo_Processo", "CB_TIPO_PROCESSO", "In_Tipo_Processo", "No_Tipo_Processo"},
    {"In_Motivo_Suspensao", "CB_MOTIVO_SUSPENSAO", "In_Motivo_Suspensao", "No_Motivo_Suspensao"},
};

// A code as a person reads it: the name its code table gives it ("Rua" for "01").
// A code the table does not know is shown as it is.
std::string termo(Banco& b, const std::string& coluna, const std::string& codigo) {
    // An empty code is never looked up.
    if (codigo.empty()) return codigo;
    for (const TabelaTermos& t : kTermos) {
        if (Minusculas(coluna) != Minusculas(t.coluna)) continue;
        // The first matching column decides. A blank name falls back to the code itself.
        const std::string nome(Apara(b.BuscaCampo(t.tabela, t.nome, t.chave, codigo)));
        return nome.empty() ? codigo : nome;
    }
    return codigo;
}

// A field of the profile (R01) as a person reads it: named codes, yes/no, day/month.
std::string exibeR01(Banco& b, const CampoR01& c, const std::string& valor) {
    const std::string coluna = c.coluna;
    // A one-character In_ field holding 0 or 1 shows as yes/no only when no code table renames
    // that value; otherwise the table's name is shown.
    if (coluna.starts_with("In_") && c.largura == 1 && (valor == "0" || valor == "1") &&
        termo(b, coluna, valor) == valor)
        return TextoSimNao(valor);
    // Four-digit Da_ values are split into pairs: "1503" shows "15/03", and "0000" shows nothing.
    if (coluna.starts_with("Da_") && c.largura == 4 && valor.size() == 4 && SoDigitos(valor))
        return valor == "0000" ? std::string() : valor.substr(0, 2) + "/" + valor.substr(2, 2);
    return termo(b, coluna, valor);
}

// The item of a column "Linha_NN"; 0 for other columns.
int itemDaColuna(const std::string& coluna) {
    // "Linha_07" gives 7 and "LINHA_12" gives 12, while "Linha_" or "Linha_7a" give 0.
    if (coluna.size() <= 6 || Minusculas(coluna.substr(0, 6)) != "linha_" || !SoDigitos(coluna.substr(6))) return 0;
    return std::stoi(coluna.substr(6));
}

// Fields without a column, fixed fields and identity fields are skipped. The written text is
// normalized as code 4, so an all-digit "007" equals "7". A field the dictionary lacks is
// described by its column name.
std::vector<ValorRetratado> retrataR01(Banco& b, const Registros& d, const DicionarioFicha& dic) {
    std::vector<ValorRetratado> v;
    for (const CampoR01& c : LayoutR01()) {
        if (!c.coluna || c.fixo || identidade(c.coluna)) continue;
        ValorRetratado x;
        x.ordemItem = c.numero;
        auto it = dic.descricaoLayout.find(c.numero);
        x.item = it != dic.descricaoLayout.end() ? it->second : c.coluna;
        const std::string valor(Apara(d.texto(0, c.coluna)));
        x.exibido = exibeR01(b, c, valor);
        x.gravado = normalizado(4, comoGravado(valor));
        v.push_back(std::move(x));
    }
    return v;
}

std::vector<ValorRetratado> retrataFicha(Programa& p, std::int64_t declaracao, const EntradaFicha& entrada,
                                         const DicionarioFicha& dic) {
    std::vector<ValorRetratado> v;
    const auto ordem = OrdemRegistrosFicha(entrada.ficha);
    const auto& layout = p.dicionario->SQLDicFichasDicLinhas(entrada.ficha);
    // Without a record order or a layout the form yields no values and compares as empty.
    if (!ordem || layout.empty()) return v;
    Banco& b = *p.banco;
    const std::string tabela = b.identificador(entrada.tabela);
    const auto& colunas = b.colunas(tabela);
    const Registros r = b.consulta("SELECT * FROM " + tabela + " WHERE In_Declaracao = ?" + ordem->ordem, declaracao);
    const int colunaMes = r.indice("In_Mes");
    // Rows are keyed by month only when the form is monthly and its table has In_Mes. Otherwise,
    // form 06 in sequential order is keyed by CPF, and other sequential forms by position.
    const bool mensal = entrada.periodicidade == "M" && colunaMes >= 0;
    const char* natural = ordem->sequencial ? chaveNatural(entrada.ficha) : nullptr;
    const CampoLayout& cabeca = layout.front();
    std::map<std::string, int> repeticoes;

    for (size_t n = 0; n < r.tamanho(); ++n) {
        const auto& valores = r.linhas[n];
        ValorRetratado base;
        if (mensal) {
            base.mes = static_cast<int>(inteiroDe(valores[static_cast<size_t>(colunaMes)]));
        } else if (natural) {
            const std::string documento(Apara(r.texto(n, natural)));
            // Two rows with the same CPF get keys ending "#1" and "#2", so a repeated CPF pairs by
            // occurrence with the other side.
            base.chaveRegistro = documento + "#" + std::to_string(++repeticoes[documento]);
            base.registro = FormataDocumento(documento);
        } else if (ordem->sequencial) {
            base.chaveRegistro = "#" + std::to_string(n + 1);
            base.registro = "Linha " + std::to_string(n + 1);
        }
        bool achou = false;
        // pos is the table column of the next field that occupies one; it starts at the header
        // field's first table column.
        int pos = cabeca.nuPriCpoTabela;
        for (const CampoLayout& c : layout) {
            // Fields before the first one whose layout order equals its first-field order are
            // skipped. After that, every field is considered.
            if (!achou && c.nuOrdemLayout != c.nuPriCpoLayout) continue;
            achou = true;
            const int codigo = CodigoFormato(c.coFormato[0]);
            // Code 0 fields take no table column, so pos does not advance for them.
            if (codigo == 0) continue;
            const int aqui = pos++;
            // Codes 1, 9, 20 and 30 still use up a column but are not compared.
            if (codigo == 1 || codigo == 9 || codigo == 20 || codigo == 30) continue;
            // Positions past the header's last table column, negative positions, or positions
            // beyond the row's width are skipped.
            if (aqui > cabeca.nuUltCpoTabela || aqui < 0 || static_cast<size_t>(aqui) >= valores.size()) continue;
            const Valor& valor = valores[static_cast<size_t>(aqui)];
            // Form 04 at position 2 and form 09 at position 5 are formatted with FormataCampoKVB's
            // exception flag set.
            const bool excecao = (entrada.ficha == "04" && aqui == 2) || (entrada.ficha == "09" && aqui == 5);
            const std::string coluna =
                static_cast<size_t>(aqui) < colunas.size() ? colunas[static_cast<size_t>(aqui)].nome : std::string();
            ValorRetratado x = base;
            x.ordemItem = c.nuOrdemLayout;
            auto d = dic.descricaoLayout.find(c.nuOrdemLayout);
            x.item = d != dic.descricaoLayout.end() ? d->second : coluna;
            // The written text passes through the file's field formatting, then the character
            // rule, then numeric normalization. Only differences that would reach the file count.
            x.gravado = normalizado(codigo, comoGravado(FormataCampoKVB(codigo, valor, c.nuTamanho, excecao).texto));
            x.exibido = termo(b, coluna, exibe(codigo, valor));
            // The natural-key column itself is shown as a formatted document.
            if (natural && Minusculas(coluna) == Minusculas(natural)) x.exibido = FormataDocumento(x.exibido);
            auto t = dic.tipoItem.find(itemDaColuna(coluna));
            // A value is marked computed when the item of its Linha_NN column is of kind
            // TL_Calculada or TL_TransportadaFixa.
            x.calculado = t != dic.tipoItem.end() && (t->second == TL_Calculada || t->second == TL_TransportadaFixa);
            v.push_back(std::move(x));
        }
    }
    return v;
}

void retrataSimples(Programa& p, std::int64_t declaracao, const EntradaFicha& entrada, const DicionarioFicha& dic,
                    RetratoDeclaracao& r) {
    // Item 37 is used on the increased Simples form and item 19 otherwise. Its description becomes
    // the Simples line when the dictionary has it.
    const int item = itemSimplesDevido(entrada.ficha);
    if (auto d = dic.descricaoItem.find(item); d != dic.descricaoItem.end()) r.itemSimples = d->second;
    Banco& b = *p.banco;
    const Registros m = b.consulta("SELECT * FROM " + b.identificador(entrada.tabela) +
                                       " WHERE In_Declaracao = ? ORDER BY In_Mes",
                                   declaracao);
    // Item 19 gives "Linha_19"; a one-digit item such as 7 would give "Linha_07".
    const std::string coluna = "Linha_" + std::string(item < 10 ? "0" : "") + std::to_string(item);
    // A table without that column leaves the per-month amounts empty.
    if (m.indice(coluna) < 0) return;
    // Rows are ordered by In_Mes; if a month repeats, the last row's amount is kept.
    for (size_t i = 0; i < m.tamanho(); ++i)
        r.simplesDevido[static_cast<int>(inteiroDe(m.campo(i, "In_Mes")))] = MontanteDe(m.campo(i, coluna));
}

}  // namespace

std::string TextoMontante(Moeda valor) { return Formata(valor, "###,###,###,##0.00"); }

RetratoDeclaracao RetrataDeclaracao(Programa& p, std::int64_t declaracao) {
    Banco& b = *p.banco;
    const Registros d = b.consulta(
        "SELECT * FROM DECLARACAO WHERE In_Declaracao = ? AND In_Operacao = 0 AND In_Decla_Excluida = 0", declaracao);
    if (d.vazio())
        throw ErroComparacao("Declaração " + std::to_string(declaracao) + " não encontrada.", CodigoSaida::Uso);
    RetratoDeclaracao r;
    LadoComparacao& l = r.lado;
    l.declaracao = declaracao;
    l.cnpj = std::string(Apara(d.texto(0, "Nu_CNPJ")));
    l.nome = std::string(Apara(d.texto(0, "No_Nome_Empresarial")));
    // Only "1" makes the declaration rectifying. Any other value, blank included, is an original,
    // and only a rectifying one reads a receipt.
    const bool retificadora = Apara(d.texto(0, "In_Retificadora")) == "1";
    l.tipo = retificadora ? "Retificadora" : "Original";
    l.situacao = b.NomeSituacao(std::string(Apara(d.texto(0, "In_SituacaoDeclaracao"))), 1);
    if (retificadora) l.recibo = std::string(Apara(d.texto(0, "Nu_ReciboRetificadora")));

    PerfilDeclaracao perfil;
    CarregaPerfil(perfil, d, 0);
    // Forms are visited in the profile's order, and fichas keeps that same order.
    for (const EntradaFicha& e : FichasDoPerfil(p, perfil)) {
        r.fichas.push_back(e.ficha);
        const DicionarioFicha dic = leDicionario(b, e.ficha);
        // Form 01 is read from the DECLARACAO row itself through the R01 layout. Every other form
        // is read from its own table.
        r.valores[e.ficha] = e.ficha == "01" ? retrataR01(b, d, dic) : retrataFicha(p, declaracao, e, dic);
        if (EhFichaSimples(e.ficha)) retrataSimples(p, declaracao, e, dic, r);
    }
    return r;
}

}  // namespace velt
