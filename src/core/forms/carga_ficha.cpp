/*
 * Opens, loads and saves a grid form through its ModeloFicha and the form's database table.
 * AbreFicha builds the model in a fixed order: dictionary attributes, then value columns
 * (MontaColunas), then lines, then empty cells (iniciaCelulas), then the stored rows read into the
 * cells. After that it brings in the transports and recomputes each column. Snapshots taken before
 * the recomputation decide whether a background open must save. GravaFicha deletes the form's rows
 * and inserts one row per value column inside a savepoint: key fields first, then the Simples
 * flags and percentages, then the Linha_NN fields. It writes the transport memory before
 * confirming.
 */
#include "forms/carga_ficha.hpp"

#include "store/transacao.hpp"

#include "calc/contexto.hpp"
#include "calc/formula.hpp"
#include "calc/recalculo.hpp"
#include "forms/indicadores_mes.hpp"
#include "store/programa.hpp"
#include "base/formato_br.hpp"
#include "store/perfil.hpp"
#include "base/texto.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <stdexcept>

namespace velt {

namespace {

// Zero-pads the item to two digits, so item 7 gives "Linha_07". Items above 99 keep all their
// digits, as in "Linha_123".
std::string campoLinha(int item) {
    char b[16];
    std::snprintf(b, sizeof b, "Linha_%02d", item);
    return b;
}

// Exact, case-sensitive name match by linear scan.
bool tem(const std::vector<Coluna>& cols, const std::string& nome) {
    for (const auto& c : cols)
        if (c.nome == nome) return true;
    return false;
}

// The pointer refers into `cols`, so it is valid only while that vector lives.
const Coluna* coluna(const std::vector<Coluna>& cols, const std::string& nome) {
    for (const auto& c : cols)
        if (c.nome == nome) return &c;
    return nullptr;
}

// The selection of the form's rows: the key fields In_Declaracao and In_Ficha
// that open the table.
struct Selecao {
    // Starts with a space so it can be appended directly to the SELECT, COUNT and DELETE texts.
    std::string where;
    // True when the rows are also keyed by the form's name, which then takes the second
    // placeholder.
    bool porFicha = false;
    // Binds in the order of `where`: the declaration at 1, and the form name at 2 only when
    // porFicha. The statement must have been prepared with this same `where`.
    void liga(SQLite::Statement& st, const ModeloFicha& m, int64_t declaracao) const {
        st.bind(1, declaracao);
        if (porFicha) st.bind(2, m.ficha);
    }
};

// Only the leading run of key columns counts, because the scan stops at the first other column.
// With columns In_Declaracao, In_Mes, In_Ficha, porFicha stays false. A table whose leading run
// lacks In_Declaracao throws.
Selecao selecao(const std::vector<Coluna>& cols) {
    Selecao s;
    bool declaracao = false;
    for (const auto& c : cols) {
        if (c.nome == "In_Declaracao") declaracao = true;
        else if (c.nome == "In_Ficha") s.porFicha = true;
        else break;
    }
    if (!declaracao) throw std::runtime_error("tabela sem In_Declaracao");
    s.where = " WHERE In_Declaracao = ?";
    if (s.porFicha) s.where += " AND In_Ficha = ?";
    return s;
}

// A stored number as the cell shows it before formatting: "1234,56".
std::string textoDoCampo(const SQLite::Column& c, TipoCampo tipo) {
    // Null gives empty and text is returned as stored. Integers of non-amount types become plain
    // digits. Everything else, integer amounts included, is read as money and written in transport
    // notation.
    if (c.isNull()) return {};
    if (c.isText()) return c.getString();
    if (c.isInteger() && !ehMontante(tipo)) return std::to_string(c.getInt64());
    return TextoTransporte(MoedaDaColuna(c));
}


// The declaration key from the profile, bound by every query on the form's table.
int64_t declaracao(ContextoCalculo& ctx) { return ctx.perfil().In_Declaracao; }

// Cells holding the same values: the same text, or the same amount written
// another way ("1234,5" as loaded, "1.234,50" as computed).
bool mesmosValores(const std::vector<std::vector<std::string>>& a, const std::vector<std::vector<std::string>>& b) {
    // Row and column counts must match exactly. Differing texts still match when both read as
    // numbers of equal value: "1234,5" matches "1.234,50", while "abc" never matches "0".
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return false;
        for (size_t c = 0; c < a[i].size(); ++c) {
            if (a[i][c] == b[i][c]) continue;
            const auto x = LeCelulaSeNumero(a[i][c]), y = LeCelulaSeNumero(b[i][c]);
            if (!x || !y || *x != *y) return false;
        }
    }
    return true;
}

void iniciaCelulas(ModeloFicha& m) {
    // One row per line and ultimaColuna + 1 columns, all empty. Column 0 takes the description and
    // column 1 the symbol. MontaColunas and the line load must therefore come first.
    m.aCelulas.assign(m.linhas.aLinhas.size(), std::vector<std::string>(static_cast<size_t>(m.ultimaColuna) + 1));
    for (int i = 0; i < m.quantidadeLinhas(); ++i) {
        m.celula(i, 0) = m.linha(i).descricao;
        m.celula(i, 1) = m.linha(i).simbolo;
    }
}

}  // namespace

// An empty result means the dictionary has no such form; callers treat that as "no grid".
std::string PeriodicidadeDaFicha(const Dicionario& dic, const std::string& ficha) {
    const Ficha* f = dic.ficha(ficha);
    return f ? f->periodicidade() : std::string();
}

void MontaColunas(ContextoCalculo& ctx, ModeloFicha& m) {
    const auto& p = ctx.perfil();
    m.indicadoresTrimestre = m.periodicidade == "A" ? "1000" : "0000";
    // These two empty headers stand over the description and symbol columns.
    m.cabecalhos.assign(2, std::string());
    if (m.periodicidade == "M") {
        const int pri = p.Nu_PriMesPeriodo, ult = p.Nu_UltMesPeriodo;
        // One value column per month of the period: months 3 to 5 give kPrimeiraColunaValor + 2,
        // which is three value columns. The max keeps at least one column when the last month
        // precedes the first.
        m.ultimaColuna = kPrimeiraColunaValor + std::max(0, ult - pri);
        // Starts from the period's first month and stops once there is a header for every column
        // up to ultimaColuna.
        for (int mes = pri; m.cabecalhos.size() <= static_cast<size_t>(m.ultimaColuna); ++mes)
            m.cabecalhos.push_back(ctx.programa.nomeMes(mes));
    } else {
        m.ultimaColuna = kPrimeiraColunaValor;
        m.cabecalhos.emplace_back();
    }
}

namespace {

// The rows the form has in its table, one per value column when it was saved.
int64_t linhasDaFicha(ContextoCalculo& ctx, const ModeloFicha& m) {
    // Counts the rows matching the same key selection that loading and saving use. The count is 0
    // when the query yields no row.
    Banco& banco = ctx.banco();
    const std::string tabela = banco.identificador(m.atributos.tabela());
    const Selecao sel = selecao(banco.colunas(tabela));
    Banco::Emprestado st(banco, "SELECT Count(*) FROM " + tabela + sel.where);
    sel.liga(*st, m, declaracao(ctx));
    return st->executeStep() ? st->getColumn(0).getInt64() : 0;
}

void carregaValores(ContextoCalculo& ctx, ModeloFicha& m) {
    Banco& banco = ctx.banco();
    const std::string tabela = banco.identificador(m.atributos.tabela());
    const auto& cols = banco.colunas(tabela);
    const Selecao sel = selecao(cols);
    const auto& p = ctx.perfil();
    // Columns inside the declaration's period (dates and percentages are formatted there only).
    const int limitePeriodo = p.Nu_UltMesPeriodo - p.Nu_PriMesPeriodo + 3;

    // With In_Mes the n-th month's row fills the n-th value column; otherwise the rows come in
    // insertion order.
    Banco::Emprestado consulta(banco, "SELECT * FROM " + tabela + sel.where +
                                          (tem(cols, "In_Mes") ? " ORDER BY In_Mes" : " ORDER BY rowid"));
    SQLite::Statement& st = *consulta;
    sel.liga(st, m, declaracao(ctx));
    // Each stored row fills the next value column. Once the columns run out, the remaining rows
    // are left unread.
    int coluna = kPrimeiraColunaValor;
    bool zerouMeses = false;
    while (st.executeStep()) {
        if (coluna > m.ultimaColuna) break;
        if (m.simples()) {
            // Cleared once, before the first row's month is read, so months without a stored row
            // keep empty flags and zero percentages.
            if (!zerouMeses) {
                m.meses.fill({});
                for (auto& a : m.percentuais) a.fill(Moeda{});
                zerouMeses = true;
            }
            const int mes = st.getColumn("In_Mes").getInt();
            // A row whose month lies outside 1 to 12 sets no flags but still fills its column's
            // cells.
            if (mes >= 1 && mes <= 12) {
                auto& f = m.meses[static_cast<size_t>(mes)];
                // A stored empty flag reads as "0".
                auto flag = [&](const char* n) {
                    std::string v = st.getColumn(n).getString();
                    return v.empty() ? std::string("0") : v;
                };
                f.ipi = flag("In_IPI");
                f.icms = flag("In_ICMS");
                f.iss = flag("In_ISS");
                const auto& codigos = CodigosPercentuais(m.ficha);
                // Each percentage lands in the slot of its code's position in the form's code
                // list.
                for (size_t k = 0; k < codigos.size(); ++k) {
                    const auto c = st.getColumn(CampoPercentual(codigos[k]).c_str());
                    m.percentuais[static_cast<size_t>(mes)][k] = MoedaDaColuna(c);
                }
                // the month's flags reach the boxes; the columns are recomputed after loading
                AplicaIndicadoresMes(ctx, m, mes, coluna, false);
            }
        }
        for (int i = 0; i < m.quantidadeLinhas(); ++i) {
            const LinhaFicha& l = m.linha(i);
            std::string& cel = m.celula(i, coluna);
            // Fixed transported lines are read as the amount a recomputation would show. If the
            // transport now brings another value, the later comparison then sees a change.
            const bool fixaTransportada = l.tipo == TL_TransportadaFixa && !Apara(l.transporte).empty();
            // These lines hold no stored value, so their cell is cleared rather than read.
            if (l.nuItem == 0 || l.tipo == TL_Texto || l.tipo == TL_NaoSeAplica ||
                (l.tipo == TL_TransportadaFixa && !fixaTransportada)) {
                cel.clear();
                continue;
            }
            const std::string nome = campoLinha(l.nuItem);
            // A line whose field the table lacks stays empty.
            if (!tem(cols, nome)) {
                cel.clear();
                continue;
            }
            if (fixaTransportada) {
                // what was stored, as the transport will show it: a transport that
                // now brings another value (0 included) makes the form stale
                const auto c = st.getColumn(nome.c_str());
                cel = TextoCelulaCalculada(l, MoedaDaColuna(c));
                continue;
            }
            const std::string v = textoDoCampo(st.getColumn(nome.c_str()), velt::coluna(cols, nome)->tipo);
            if (MascaraData(l.mascaraExibicao) || MascaraPercentual(l.mascaraExibicao)) {
                // Dates and percentages are formatted only inside the period; outside it, or when
                // empty, they become "".
                cel = coluna < limitePeriodo && !v.empty() ? FormataMascara(v, l.mascaraExibicao) : std::string();
            } else if (MascaraTexto(l.mascaraExibicao) && v == "0") {
                // A text-masked line stored as "0" shows a single space.
                cel = " ";
            } else {
                cel = v;
            }
        }
        ++coluna;
    }
    // Columns with no stored row get defaults: text, not-applicable and fixed-transport lines
    // empty, date-masked lines " ", and the others "0".
    for (; coluna <= m.ultimaColuna; ++coluna)
        for (int i = 0; i < m.quantidadeLinhas(); ++i) {
            const LinhaFicha& l = m.linha(i);
            if (l.tipo == TL_Texto || l.tipo == TL_NaoSeAplica || l.tipo == TL_TransportadaFixa)
                m.celula(i, coluna).clear();
            else
                m.celula(i, coluna) = MascaraData(l.mascaraExibicao) ? " " : "0";
        }
    // The transport memory is read only after every cell is filled.
    CarregaTransportes(m.transporte, banco, declaracao(ctx), m.ficha);
}

}  // namespace

// An exception stops loading at that point and leaves the cells filled so far. The failure is
// shown through the context instead of being rethrown.
void CarregaValores(ContextoCalculo& ctx, ModeloFicha& m) {
    try {
        carregaValores(ctx, m);
    } catch (const std::exception& e) {
        // loading stops at the first error
        ctx.mostraFalha(e);
    }
}

bool GravaFicha(ContextoCalculo& ctx, ModeloFicha& m) {
    // Returns before touching the database, so nothing is deleted while a message is showing.
    if (ctx.programa.mensagens && ctx.programa.mensagens->exibindoMensagem()) return false;
    Banco& banco = ctx.banco();
    const std::string tabela = banco.identificador(m.atributos.tabela());
    const auto& cols = banco.colunas(tabela);
    const Selecao sel = selecao(cols);
    const int64_t decl = declaracao(ctx);

    // The fields of a row, in insert order, with the lines they take.
    std::vector<std::string> campos;
    // Key fields come in this fixed order, when the table has them. The bind loop depends on every
    // non-line field preceding the first Linha_ field.
    for (const char* k : {"In_Declaracao", "In_Ficha", "In_Trimestre", "In_Mes", "In_Coluna"})
        if (tem(cols, k)) campos.emplace_back(k);
    const auto& codigos = CodigosPercentuais(m.ficha);
    if (m.simples()) {
        for (const char* k : {"In_IPI", "In_ICMS", "In_ISS"}) campos.emplace_back(k);
        for (int c : codigos) campos.push_back(CampoPercentual(c));
    }
    std::vector<int> linhasGravadas;
    for (int i = 0; i < m.quantidadeLinhas(); ++i) {
        const LinhaFicha& l = m.linha(i);
        if (l.nuItem == 0 || l.tipo == TL_Texto || l.tipo == TL_NaoSeAplica) continue;
        const std::string nome = campoLinha(l.nuItem);
        if (!tem(cols, nome)) continue;
        // When two lines share an item, only the first is written. linhasGravadas keeps the line
        // indices in the same order as their fields.
        bool repetido = false;
        for (const auto& c : campos) repetido = repetido || c == nome;
        if (repetido) continue;
        campos.push_back(nome);
        linhasGravadas.push_back(i);
    }
    // Builds "INSERT INTO t (a, b) VALUES (?, ?)" with one mark per field.
    std::string sql = "INSERT INTO " + tabela + " (", marcas;
    for (size_t k = 0; k < campos.size(); ++k) {
        sql += (k ? ", " : "") + campos[k];
        marcas += k ? ", ?" : "?";
    }
    sql += ") VALUES (" + marcas + ")";

    // A savepoint: one transaction of its own, or a part of the caller's.
    PontoSalvamento t(banco.db(), "grava_ficha");
    {
        // The form's rows are all deleted first, so the inserts replace them with exactly one row
        // per value column.
        Banco::Emprestado apaga(banco, "DELETE FROM " + tabela + sel.where);
        sel.liga(*apaga, m, decl);
        apaga->exec();
    }
    Banco::Emprestado insercao(banco, sql);
    SQLite::Statement& ins = *insercao;
    for (int c = kPrimeiraColunaValor; c <= m.ultimaColuna; ++c) {
        const int periodo = PeriodoDaColuna(m, ctx.perfil(), c);
        // The column's month is applied with true before binding, so that month's flags and
        // percentages are current. The last month stays applied afterwards, which is why callers
        // apply the current one again.
        if (m.simples()) AplicaIndicadoresMes(ctx, m, periodo, c, true);
        // The prepared insert is reused for each column, so its state and bindings are reset every
        // time.
        ins.reset();
        ins.clearBindings();
        int k = 1;
        for (const auto& nome : campos) {
            if (nome.rfind("Linha_", 0) == 0) break;
            if (nome == "In_Declaracao") ins.bind(k++, decl);
            else if (nome == "In_Ficha") ins.bind(k++, m.ficha);
            else if (nome == "In_Trimestre") ins.bind(k++, m.periodicidade == "A" ? 4 : periodo);
            else if (nome == "In_Mes") ins.bind(k++, periodo);
            else if (nome == "In_Coluna") ins.bind(k++, 1);
            else if (nome == "In_IPI") ins.bind(k++, m.meses[static_cast<size_t>(periodo)].ipi);
            else if (nome == "In_ICMS") ins.bind(k++, m.meses[static_cast<size_t>(periodo)].icms);
            else if (nome == "In_ISS") ins.bind(k++, m.meses[static_cast<size_t>(periodo)].iss);
            else {
                // Two characters from position 3 of the field name are read as the percentage
                // code, and IndicePercentual turns that code into its slot.
                const int idx = IndicePercentual(m.ficha, std::stoi(nome.substr(3, 2)));
                Banco::liga(ins, k++, m.percentuais[static_cast<size_t>(periodo)][static_cast<size_t>(idx)]);
            }
        }
        for (int i : linhasGravadas) {
            const LinhaFicha& l = m.linha(i);
            const Coluna* campo = coluna(cols, campoLinha(l.nuItem));
            std::string v = m.celula(i, c);
            // Dates and percentages are stored in the edit format rather than the display mask.
            if (MascaraData(l.mascaraExibicao) || MascaraPercentual(l.mascaraExibicao))
                v = FormataMascara(v, l.edicao.formato);
            const std::string aparado(Apara(v));
            const bool textual = ehTexto(campo->tipo);
            // the numeric lines are amount columns
            if (!textual && (aparado.empty() || aparado.starts_with(".") || aparado.starts_with("-."))) {
                Banco::liga(ins, k++, Moeda{});
            } else if (textual) {
                ins.bind(k++, aparado);
            } else {
                auto n = LeNumeroBR(aparado);
                // A text that is not a Brazilian-notation number throws before confirmation,
                // naming the offending text.
                if (!n) throw std::runtime_error("Tipo incompatível: " + aparado);
                Banco::liga(ins, k++, *n);
            }
        }
        ins.exec();
    }
    // Transports are written within the same savepoint, before it is confirmed.
    SalvaTransportes(m.transporte, banco, decl, m.ficha);
    t.confirma();
    return true;
}

ModeloFicha AbreFicha(ContextoCalculo& ctx, int tipoApresentacao, const std::string& periodicidade,
                      const std::string& ficha, bool emSegundoPlano) {
    std::optional<ModoSegundoPlano> fundo;
    // Background mode is held until AbreFicha returns, because `fundo` lives in this scope.
    if (emSegundoPlano) fundo.emplace(ctx);
    Dicionario& dic = *ctx.programa.dicionario;
    ModeloFicha m;
    m.ficha = ficha;
    m.periodicidade = periodicidade;
    dic.PosicionaFicha(ficha);
    m.atributos = dic.FichaAtual();
    MontaColunas(ctx, m);
    m.atributos.atributos[AF_Nu_Max_Colunas] = static_cast<int64_t>(m.ultimaColuna);
    m.linhas = dic.CarregaLinhasFicha(tipoApresentacao, ficha, RegrasLinhas(ctx.perfil()));
    iniciaCelulas(m);
    bool mudou = true;
    {
        LeituraAgrupada leitura(ctx);
        CarregaValores(ctx, m);
        // what was stored: a form whose recomputation changes nothing is proven current
        const auto celulas = m.aCelulas;
        const auto meses = m.meses;
        const auto percentuais = m.percentuais;
        const auto transporte = m.transporte;
        TrazTransportes(ctx, m);
        for (int c = kPrimeiraColunaValor; c <= m.ultimaColuna; ++c) {
            if (m.simples()) AplicaIndicadoresMes(ctx, m, PeriodoDaColuna(m, ctx.perfil(), c), c, false);
            RecalculaColuna(ctx, m, c);
        }
        // In background, a stored row count different from the number of value columns also counts
        // as a change: 12 columns with 11 rows saved forces a save.
        mudou = !mesmosValores(m.aCelulas, celulas) || m.meses != meses || m.percentuais != percentuais ||
                !(m.transporte == transporte) ||
                (emSegundoPlano && linhasDaFicha(ctx, m) != m.ultimaColuna - kPrimeiraColunaValor + 1);
    }
    // The save runs only in background and only when something changed or the stored rows don't
    // match the columns.
    if (emSegundoPlano && mudou) GravaFicha(ctx, m);
    if (m.simples()) {
        // Set to 99, as the window's save does, before the first value column's month is applied,
        // so the boxes show that month.
        m.colunaAplicada = 99;
        AplicaIndicadoresMes(ctx, m, PeriodoDaColuna(m, ctx.perfil(), kPrimeiraColunaValor), kPrimeiraColunaValor,
                             false);
    }
    return m;
}

std::optional<ModeloFicha> AbreFichaNaTela(ContextoCalculo& ctx, const std::string& ficha) {
    const std::string per = PeriodicidadeDaFicha(*ctx.programa.dicionario, ficha);
    // An empty periodicity means the form has no grid, so nothing is built.
    if (per.empty()) return std::nullopt;
    Interacao* ui = ctx.programa.mensagens ? &ctx.programa.mensagens->interacao() : nullptr;
    // The busy indicator is toggled only when a message sink exists.
    if (ui) ui->ocupado(true);
    auto m = AbreFicha(ctx, 1, per, ficha, false);
    if (ui) ui->ocupado(false);
    return m;
}

std::optional<ModeloFicha> CarregaFichaSemTela(ContextoCalculo& ctx, const std::string& ficha, int tipoApresentacao) {
    const std::string per = PeriodicidadeDaFicha(*ctx.programa.dicionario, ficha);
    if (per.empty()) return std::nullopt;
    return AbreFicha(ctx, tipoApresentacao, per, ficha, true);
}

bool GravaFichaCorrente(ContextoCalculo& ctx, ModeloFicha& m) {
    // A form without a grid is not saved. Background mode is held for the whole save.
    if (PeriodicidadeDaFicha(*ctx.programa.dicionario, m.ficha).empty()) return false;
    ModoSegundoPlano fundo(ctx);
    return GravaFicha(ctx, m);
}

}  // namespace velt
