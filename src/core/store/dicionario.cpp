/*
 * Loads the data dictionary tables (symbols, masks, forms with their folder names) from the
 * database into memory, then builds, on request, the lines of one form and its file-record layout.
 * The Carrega methods fill the maps and vectors that the other calls read. CarregaLinhasFicha
 * looks up each line's symbol and masks through simbolo and mascara, which throw for unknown
 * codes, so CarregaSimbolos and CarregaMascaras must run before it. It then blanks the lines that
 * the profile rules out, puts the limit value into some captions and sorts the line indices into
 * the kind lists. SQLDicFichasDicLinhas keeps each form's layout by form number for later calls.
 */
#include "store/dicionario.hpp"

#include "store/banco.hpp"

#include <algorithm>
#include <stdexcept>

namespace velt {

namespace {

// Columns of DIC_FICHAS in attribute order (index 4 is the folder's name).
constexpr std::array<const char*, AF_Quantidade> kColunasFicha{
    "Nu_Ficha", "In_Mensal_Trimestral_Anual", "No_Descricao", "No_Descricao_Impressao", "No_Pasta",
    "Nu_Max_Colunas", "Nu_Max_Linhas",
    "Nu_Pri_Col_Captacaocol1", "Nu_Ult_Col_Captacaocol1", "Nu_Pri_Lin_Util_col1", "Nu_Ult_Lin_Util_col1",
    "Nu_Pri_Lin_Foco_col1",
    "Nu_Pri_Col_Captacaocol2", "Nu_Ult_Col_Captacaocol2", "Nu_Pri_Lin_Util_col2", "Nu_Ult_Lin_Util_col2",
    "Nu_Pri_Lin_Foco_col2",
    "Nu_Pri_Col_Captacaocol3", "Nu_Ult_Col_Captacaocol3", "Nu_Pri_Lin_Util_col3", "Nu_Ult_Lin_Util_col3",
    "Nu_Pri_Lin_Foco_col3",
    "Ds_Cabec_Col1", "Ds_Cabec_Col2", "Ds_Cabec_Col3", "No_Tabela", "Nu_Tamanho_Registro",
    "Nu_Pri_Cpo_Tabela", "Nu_Ult_Cpo_Tabela", "Nu_Qtd_Colunas"};

// Indices 0 to 4 (number, periodicity, both descriptions, folder name), the three column headers
// and the table name are kept as text. Every other attribute becomes an integer; for example,
// index 5 (Nu_Max_Colunas) is read as a number.
bool atributoTexto(int i) {
    return i <= AF_No_Pasta || i == AF_Ds_Cabec_Col1 || i == AF_Ds_Cabec_Col2 || i == AF_Ds_Cabec_Col3 ||
           i == AF_No_Tabela;
}

void insereOrdenado(std::vector<int>& lista, int i) {
    // A kind list holds the {-1} sentinel while it is empty, so the sentinel is dropped on the
    // first real insert and never sits beside an index.
    if (lista.size() == 1 && lista[0] == -1) lista.clear();
    // Callers pass indices in ascending order, so each insert lands at the end. upper_bound keeps
    // the list ascending in any case.
    lista.insert(std::upper_bound(lista.begin(), lista.end(), i), i);
}

int inteiro(const Registros& r, size_t linha, const char* coluna) { return static_cast<int>(inteiroDe(r.campo(linha, coluna))); }

}  // namespace

// A mask starting with '@' is text. Example: "###,##0.00" loses its comma and becomes "#####0.00",
// which gives tamanho 9 and decimais 2.
FormatoEdicao MontaFormatoEdicao(const std::string& mascara) {
    FormatoEdicao f;
    const bool texto = !mascara.empty() && mascara[0] == '@';
    for (char c : mascara) {
        // In numeric masks every '.' survives, so the decimal point stays in the format.
        if (c == '.' && !texto) {
            f.formato += c;
            continue;
        }
        // Separators and sign characters are dropped. In text masks, '.' is dropped here too.
        if (c == ',' || c == '.' || c == ' ' || c == '\\' || c == '/' || c == '%' || c == '-') continue;
        f.formato += c;
    }
    f.tamanho = static_cast<int>(f.formato.size());
    auto ponto = f.formato.find('.');
    // Decimals are counted after the first '.'. Text masks keep 0 decimals.
    if (!texto && ponto != std::string::npos) f.decimais = static_cast<int>(f.formato.size() - ponto - 1);
    return f;
}

void Dicionario::CarregaSimbolos() {
    // A reload replaces the whole map. A duplicate code keeps the text of its last row.
    simbolos_.clear();
    auto r = banco_.consulta("SELECT Co_Simbolo, No_Simbolo FROM DIC_SIMBOLO");
    for (size_t i = 0; i < r.tamanho(); ++i)
        simbolos_[static_cast<int>(inteiroDe(r.linhas[i][0]))] = textoDe(r.linhas[i][1]);
}

void Dicionario::CarregaMascaras() {
    mascaras_.clear();
    auto r = banco_.consulta("SELECT Co_Mascara, No_Mascara FROM DIC_MASCARA");
    for (size_t i = 0; i < r.tamanho(); ++i)
        mascaras_[static_cast<int>(inteiroDe(r.linhas[i][0]))] = textoDe(r.linhas[i][1]);
}

void Dicionario::CarregaFichas() {
    fichas_.clear();
    // The join leaves out forms whose folder number has no DIC_PASTAS row. Rowid order makes
    // fichas_.front(), the fallback form of the look-ups below, the first stored row.
    auto r = banco_.consulta("SELECT a.*, b.No_Pasta FROM DIC_FICHAS a, DIC_PASTAS b WHERE a.Nu_Pasta = b.Nu_Pasta "
                             "ORDER BY a.rowid");
    for (size_t l = 0; l < r.tamanho(); ++l) {
        Ficha f;
        for (int i = 0; i < AF_Quantidade; ++i) {
            const Valor& v = r.campo(l, kColunasFicha[static_cast<size_t>(i)]);
            if (atributoTexto(i)) f.atributos[static_cast<size_t>(i)] = textoDe(v);
            else f.atributos[static_cast<size_t>(i)] = inteiroDe(v);
        }
        fichas_.push_back(std::move(f));
    }
    pastas_.clear();
    auto pastas = banco_.consulta("SELECT Nu_Pasta, No_Pasta FROM DIC_PASTAS ORDER BY Nu_Pasta");
    for (size_t l = 0; l < pastas.tamanho(); ++l) {
        const auto n = static_cast<size_t>(inteiroDe(pastas.linhas[l][0]));
        // Folder names are indexed directly by folder number, and gaps stay empty strings; for
        // example, folders 1 and 3 give a vector of size 4 whose entries 0 and 2 are empty.
        if (pastas_.size() <= n) pastas_.resize(n + 1);
        pastas_[n] = textoDe(pastas.linhas[l][1]);
    }
}

// A linear search. The pointer goes into fichas_ and does not survive the next CarregaFichas.
const Ficha* Dicionario::ficha(const std::string& numero) const {
    for (const auto& f : fichas_)
        if (f.numeroFicha() == numero) return &f;
    return nullptr;
}

Valor Dicionario::BuscaAtributoFicha(const std::string& numero, int indice) const {
    // Returns an empty Valor when no forms are loaded or the index is outside 0..AF_Quantidade-1.
    // An unknown form number falls back to the first form.
    if (fichas_.empty() || indice < 0 || indice >= AF_Quantidade) return {};
    const Ficha* f = ficha(numero);
    return (f ? *f : fichas_.front()).atributos[static_cast<size_t>(indice)];
}

void Dicionario::PosicionaFicha(const std::string& numero) {
    const Ficha* f = ficha(numero);
    // With no forms loaded, fichaAtual_ keeps its previous copy.
    if (f) fichaAtual_ = *f;
    else if (!fichas_.empty()) fichaAtual_ = fichas_.front();
}

std::string Dicionario::mascara(int codigo) const {
    auto it = mascaras_.find(codigo);
    // The out_of_range error propagates out of CarregaLinhasFicha, so one line with an unknown
    // mask code fails the whole load.
    if (it == mascaras_.end()) throw std::out_of_range("Código de máscara inexistente: " + std::to_string(codigo));
    return it->second;
}

std::string Dicionario::simbolo(int codigo) const {
    auto it = simbolos_.find(codigo);
    if (it == simbolos_.end()) throw std::out_of_range("Código de símbolo inexistente: " + std::to_string(codigo));
    return it->second;
}

LinhasFicha Dicionario::CarregaLinhasFicha(int tipoApresentacao, const std::string& ficha,
                                           const RegrasPerfilLinhas& perfil) const {
    LinhasFicha lf;
    lf.ficha = ficha;
    // Every kind list starts as the {-1} empty sentinel expected by insereOrdenado.
    for (auto* l : {&lf.aLinhasCaptadas, &lf.aLinhasSemCaptacao, &lf.aLinhasAlteraveis, &lf.aLinhasCalculadas,
                    &lf.aLinhasTransportadas, &lf.aLinhasComFormula})
        *l = {-1};

    // Presentation type 0 marks the lines common to every presentation. Running-line order makes
    // the vector index follow the form's order.
    auto r = banco_.consulta(
        "SELECT * FROM DIC_LINHAS WHERE Nu_Ficha = ? AND (In_Tipo_Apresentacao = 0 OR In_Tipo_Apresentacao = ?) "
        "ORDER BY Nu_Linha_Corrida",
        ficha, tipoApresentacao);

    for (size_t i = 0; i < r.tamanho(); ++i) {
        LinhaFicha l;
        l.nuLinhaCorrida = inteiro(r, i, "Nu_Linha_Corrida");
        l.nuItem = inteiro(r, i, "Nu_Item");
        l.descricao = r.texto(i, "No_Descricao");
        l.simbolo = simbolo(inteiro(r, i, "Co_Simbolo"));
        l.tipo = inteiro(r, i, "In_Captacao_Col1");
        l.regraSinal = r.texto(i, "In_Valor_Col1");
        l.mascaraExibicao = mascara(inteiro(r, i, "Co_Mascara_VCol1"));
        l.mascaraImpressao = mascara(inteiro(r, i, "Co_Mascara_ICol1"));
        l.edicao = MontaFormatoEdicao(l.mascaraExibicao);
        l.formula = r.texto(i, "Ds_Total_Col1");
        l.transporte = r.texto(i, "Ds_Transp_Col1");
        lf.aLinhas.push_back(std::move(l));
    }

    // A blanked line becomes not applicable, so the loop below files it under aLinhasSemCaptacao
    // only. It also loses its formula, transport and edit format.
    auto apaga = [](LinhaFicha& l) {
        l.simbolo = " ";
        l.tipo = TL_NaoSeAplica;
        l.regraSinal = "0";
        l.mascaraExibicao = l.mascaraImpressao = "0";
        l.edicao = {};
        l.formula.clear();
        l.transporte.clear();
    };
    auto apagaItens = [&](int de, int ate) {
        for (auto& l : lf.aLinhas)
            if (l.nuItem >= de && l.nuItem <= ate) apaga(l);
    };
    auto trocaLegenda = [&](int corrida, const std::string& legenda) {
        for (auto& l : lf.aLinhas)
            if (l.nuLinhaCorrida == corrida) l.descricao = legenda;
    };
    // Only when both the state and the municipal convention fields are "0" are the convention
    // items removed.
    const bool semConvenio = perfil.convenioEstado == "0" && perfil.convenioMunicipio == "0";
    const std::string& valor = perfil.limiteConvenioTexto;
    // For 04A, enquadramento "2" blanks items 7 to 9, and having no convention blanks items 10 to
    // 12. Captions are picked by running line number and embed the formatted limit.
    if (ficha == kFichaSimples) {
        if (perfil.enquadramento == "2") apagaItens(7, 9);
        if (semConvenio) apagaItens(10, 12);
        trocaLegenda(22, "RECEITA BRUTA ACUMULADA ATÉ R$ " + valor);
        trocaLegenda(25, "12.Simples Devido Até o Valor de Receita Bruta de R$ " + valor);
    } else if (ficha == kFichaSimplesMajorada) {
        if (perfil.enquadramento == "2") apagaItens(5, 12);
        if (semConvenio) apagaItens(13, 20);
        trocaLegenda(25, "RECEITA BRUTA ACUMULADA ATÉ R$ " + valor);
        trocaLegenda(26, "13.RECEITA BRUTA NO MÊS - EPP ( até R$ " + valor + " )");
        trocaLegenda(33, "20.TOTAL DO SIMPLES DEVIDO COMO EPP ( até R$ " + valor + " )");
    } else if (ficha == "07") {
        if (perfil.ativosExterior == "0") apagaItens(9, 9);
    }

    for (size_t i = 0; i < lf.aLinhas.size(); ++i) {
        const auto& l = lf.aLinhas[i];
        const int idx = static_cast<int>(i);
        // A line may belong to several lists. TL_SemValor and unknown kinds go into none.
        switch (l.tipo) {
            case TL_Captada: insereOrdenado(lf.aLinhasCaptadas, idx); break;
            case TL_Calculada:
                insereOrdenado(lf.aLinhasSemCaptacao, idx);
                insereOrdenado(lf.aLinhasCalculadas, idx);
                insereOrdenado(lf.aLinhasComFormula, idx);
                break;
            case TL_CalculadaAlteravel:
                insereOrdenado(lf.aLinhasAlteraveis, idx);
                insereOrdenado(lf.aLinhasComFormula, idx);
                break;
            case TL_TransportadaAlteravel:
                insereOrdenado(lf.aLinhasAlteraveis, idx);
                insereOrdenado(lf.aLinhasTransportadas, idx);
                break;
            case TL_Texto:
            case TL_NaoSeAplica: insereOrdenado(lf.aLinhasSemCaptacao, idx); break;
            case TL_TransportadaFixa:
                insereOrdenado(lf.aLinhasSemCaptacao, idx);
                insereOrdenado(lf.aLinhasTransportadas, idx);
                break;
            default: break;
        }
        // Item 0 means the line has no item. Gaps are filled with -1, and a repeated item number
        // keeps its last line. For example, items 1 and 3 at indices 0 and 2 give {-1, 0, -1, 2}.
        if (l.nuItem != 0) {
            if (static_cast<int>(lf.aItemLinha.size()) <= l.nuItem)
                lf.aItemLinha.resize(static_cast<size_t>(l.nuItem) + 1, -1);
            lf.aItemLinha[static_cast<size_t>(l.nuItem)] = idx;
        }
    }
    return lf;
}

// Returning a reference into the std::map is valid across later insertions. A form with no
// matching rows caches an empty vector.
const std::vector<CampoLayout>& Dicionario::SQLDicFichasDicLinhas(const std::string& ficha) {
    auto it = layouts_.find(ficha);
    if (it != layouts_.end()) return it->second;
    // Only presentation types 0, 1 and 3 count, and layout order '00' is excluded. Rows come in
    // running-line order, then layout order, which is the record order.
    auto r = banco_.consulta(
        "SELECT DIC_FICHAS.Nu_Ficha, DIC_FICHAS.Nu_Qtd_Colunas, DIC_FICHAS.Nu_Pri_Cpo_Tabela, "
        "DIC_FICHAS.Nu_Ult_Cpo_Tabela, DIC_FICHAS.No_Tabela, DIC_FICHAS.Nu_Pri_Cpo_Layout, "
        "DIC_FICHAS.Nu_Ult_Cpo_Layout, DIC_FICHAS.Nu_Tamanho_Registro, DIC_LINHAS.Nu_Ordem_Layout, "
        "DIC_LINHAS.Nu_Pos_Inicial, DIC_LINHAS.Nu_Pos_Final, DIC_LINHAS.Nu_Tamanho, DIC_LINHAS.In_Captacao_Col1, "
        "DIC_LINHAS.In_Valor_Col1, DIC_LINHAS.In_Captacao_Col2, DIC_LINHAS.In_Valor_Col2, "
        "DIC_LINHAS.In_Captacao_Col3, DIC_LINHAS.In_Valor_Col3, DIC_LINHAS.Co_FormatoCol1, "
        "DIC_LINHAS.Co_FormatoCol2, DIC_LINHAS.Co_FormatoCol3 "
        "FROM DIC_FICHAS INNER JOIN DIC_LINHAS ON DIC_FICHAS.Nu_Ficha = DIC_LINHAS.Nu_Ficha "
        "WHERE DIC_FICHAS.Nu_Ficha = ? AND (DIC_LINHAS.In_Tipo_Apresentacao = 0 OR "
        "DIC_LINHAS.In_Tipo_Apresentacao = 1 OR DIC_LINHAS.In_Tipo_Apresentacao = 3) "
        "AND DIC_LINHAS.Nu_Ordem_Layout <> '00' ORDER BY DIC_LINHAS.Nu_Linha_Corrida, DIC_LINHAS.Nu_Ordem_Layout",
        ficha);
    std::vector<CampoLayout> campos;
    for (size_t i = 0; i < r.tamanho(); ++i) {
        CampoLayout c;
        c.nuFicha = r.texto(i, "Nu_Ficha");
        c.nuQtdColunas = inteiro(r, i, "Nu_Qtd_Colunas");
        c.nuPriCpoTabela = inteiro(r, i, "Nu_Pri_Cpo_Tabela");
        c.nuUltCpoTabela = inteiro(r, i, "Nu_Ult_Cpo_Tabela");
        c.noTabela = r.texto(i, "No_Tabela");
        c.nuPriCpoLayout = inteiro(r, i, "Nu_Pri_Cpo_Layout");
        c.nuUltCpoLayout = inteiro(r, i, "Nu_Ult_Cpo_Layout");
        c.nuTamanhoRegistro = inteiro(r, i, "Nu_Tamanho_Registro");
        c.nuOrdemLayout = inteiro(r, i, "Nu_Ordem_Layout");
        c.nuPosInicial = inteiro(r, i, "Nu_Pos_Inicial");
        c.nuPosFinal = inteiro(r, i, "Nu_Pos_Final");
        c.nuTamanho = inteiro(r, i, "Nu_Tamanho");
        // The three value columns differ only by the suffix 1 to 3 in their column names.
        for (int k = 0; k < 3; ++k) {
            const std::string n = std::to_string(k + 1);
            c.inCaptacao[static_cast<size_t>(k)] = inteiro(r, i, ("In_Captacao_Col" + n).c_str());
            c.inValor[static_cast<size_t>(k)] = inteiro(r, i, ("In_Valor_Col" + n).c_str());
            c.coFormato[static_cast<size_t>(k)] = r.texto(i, "Co_FormatoCol" + n);
        }
        campos.push_back(std::move(c));
    }
    return layouts_.emplace(ficha, std::move(campos)).first->second;
}

}  // namespace velt
