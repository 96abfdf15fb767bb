/*
 * Writes the records of each form of a declaration into the output file. The form's dictionary
 * layout becomes a plan, and its table rows are read through a CursorFicha in a fixed order given
 * by kFontes. Each row becomes one record through Monta_REG_KVB and is appended with
 * Grava_Registro_KVB. Form "01" is instead built from a static layout and the declaration row. The
 * first record write that fails stops the form and makes it return false.
 */
#include "decfile/fichas_kvb.hpp"

#include "decfile/layout_r01.hpp"

#include "decfile/contexto_gravacao.hpp"
#include "decfile/cursor_ficha.hpp"
#include "decfile/gravacao_registros.hpp"
#include "decfile/registro_ficha.hpp"
#include "decfile/texto_campo.hpp"
#include "store/banco.hpp"
#include "store/dicionario.hpp"
#include "base/interacao.hpp"

#include <algorithm>
#include <array>

namespace velt {

namespace {

// Geral numbers rows from the start value the caller passes; Sequencial always numbers from 1 and
// lets the interface process events before each row.
enum class Construtor { Geral, Sequencial };

struct FonteFicha {
    const char* ficha;
    const char* ordem;  // " ORDER BY ..." (empty: none)
    Construtor construtor;
};

// Row source of each form. rowid breaks ties, so a rewrite is byte-identical.
constexpr std::array<FonteFicha, 13> kFontes{{
    {"02", "", Construtor::Geral},
    {"03", "", Construtor::Geral},
    {"04", "", Construtor::Geral},
    {"07", "", Construtor::Geral},
    {"04A", " ORDER BY In_Mes, rowid", Construtor::Geral},
    {"04B", " ORDER BY In_Mes, rowid", Construtor::Geral},
    {"10", " ORDER BY In_Mes, rowid", Construtor::Geral},
    {"80A", " ORDER BY In_Mes, rowid", Construtor::Geral},
    {"80B", " ORDER BY In_Mes, rowid", Construtor::Geral},
    {"05", " ORDER BY Co_Tipo_Bem, No_Pais, rowid", Construtor::Sequencial},
    {"06", " ORDER BY Nu_CPF, No_PF, Va_Lucro, Va_Rendimentos, Va_IR_Retido_Fonte, rowid", Construtor::Sequencial},
    {"08", " ORDER BY In_Mes, In_seq_Reg", Construtor::Sequencial},
    {"09", " ORDER BY In_Mes, In_seq_Reg", Construtor::Sequencial},
}};

// This is a linear search over the table. An unknown form gives nullptr, which Grava_FICHA_KVB
// treats as nothing to write.
const FonteFicha* fonte(const std::string& ficha) {
    for (const auto& f : kFontes)
        if (ficha == f.ficha) return &f;
    return nullptr;
}

// The message of a format code without a rule, for the column at `pos` of `tabela`.
AvisoSemTratamento avisoSemTratamento(ContextoGravacao& ctx, const std::string& tabela) {
    // The callback holds a reference to the column list that banco.colunas returned, so it depends
    // on that list staying valid while the form is written. A position outside the list shows an
    // empty name and type "0".
    return [&ctx, &colunas = ctx.banco.colunas(tabela)](int pos) {
        std::string nome, tipo = "0";
        if (pos >= 0 && static_cast<size_t>(pos) < colunas.size()) {
            nome = colunas[static_cast<size_t>(pos)].nome;
            tipo = std::to_string(static_cast<int>(colunas[static_cast<size_t>(pos)].tipo));
        }
        ctx.ui.mostra(" Campo: " + nome + "  Tipo: " + tipo + "  sem tratamento.", Botoes::OkErro,
                      kTituloGravarDeclaracao);
    };
}

}  // namespace

bool Monta_FICHA_GERAL(ContextoGravacao& ctx, ArquivoKVB& arq, const PlanoFicha& plano, const std::string& tabela,
                       CursorFicha& linhas, const std::string& prefixo, int primeiro) {
    const AvisoSemTratamento aviso = avisoSemTratamento(ctx, tabela);
    // linha() views the cursor's reused row, so each record is built and written before the next
    // proxima() overwrites that row.
    for (int numero = primeiro; linhas.proxima(); ++numero)
        if (!arq.Grava_Registro_KVB(Monta_REG_KVB(plano, linhas.linha(), prefixo, numero, ctx.identidade, aviso),
                                    plano.ficha))
            return false;
    return true;
}

bool Monta_FICHA_Sequencial(ContextoGravacao& ctx, ArquivoKVB& arq, const PlanoFicha& plano,
                            const std::string& tabela, CursorFicha& linhas) {
    const AvisoSemTratamento aviso = avisoSemTratamento(ctx, tabela);
    for (int numero = 1;; ++numero) {
        // Events are processed before every fetch, including the last fetch, which finds no row.
        ctx.ui.processaEventos();
        if (!linhas.proxima()) break;
        if (!arq.Grava_Registro_KVB(Monta_REG_KVB(plano, linhas.linha(), {}, numero, ctx.identidade, aviso),
                                    plano.ficha))
            return false;
    }
    return true;
}

std::optional<OrdemRegistros> OrdemRegistrosFicha(const std::string& ficha) {
    const FonteFicha* f = fonte(ficha);
    if (!f) return std::nullopt;
    return OrdemRegistros{f->ordem, f->construtor == Construtor::Sequencial};
}

bool Grava_FICHA_KVB(ContextoGravacao& ctx, ArquivoKVB& arq, const std::string& ficha, const std::string& tabela) {
    if (ficha == "01") return Grava_R01(ctx, arq);
    const FonteFicha* f = fonte(ficha);
    // A form missing from kFontes writes nothing and counts as a success.
    if (!f) return true;
    // The table name goes through banco.identificador before it is spliced into the SQL text; the
    // declaration id is bound as a parameter.
    const std::string t = ctx.banco.identificador(tabela);
    const auto& layout = ctx.dicionario.SQLDicFichasDicLinhas(ficha);
    const PlanoFicha plano = PreparaPlano(ficha, layout);
    // Space is reserved as row count × the record size of the layout's first line, with a negative
    // size counted as 0. For example, 40 rows of 300 characters reserve 12000.
    if (!layout.empty()) {
        auto n = ctx.banco.prepara("SELECT COUNT(*) FROM " + t + " WHERE In_Declaracao = ?", ctx.declaracao);
        if (n.executeStep())
            arq.reserva(static_cast<size_t>(n.getColumn(0).getInt64()) *
                        static_cast<size_t>(std::max(layout.front().nuTamanhoRegistro, 0)));
    }
    // The plan's first and last table-column positions tell the cursor which columns to convert.
    CursorFicha linhas(ctx.banco, "SELECT * FROM " + t + " WHERE In_Declaracao = ?" + f->ordem, ctx.declaracao,
                       plano.priCpoTabela, plano.ultCpoTabela);
    // On this path, the general builder gets no prefix and numbers its rows from 1.
    return f->construtor == Construtor::Geral ? Monta_FICHA_GERAL(ctx, arq, plano, t, linhas, {}, 1)
                                              : Monta_FICHA_Sequencial(ctx, arq, plano, t, linhas);
}

std::string Monta_R01(const ContextoGravacao& ctx) {
    // Any In_Retificadora value other than "0" counts as a rectifying declaration.
    const bool retificadora = ctx.perfil.In_Retificadora != "0";
    std::string r;
    for (const CampoR01& c : LayoutR01()) {
        // Each layout entry is either a fixed literal, or field 6 written as zeros when the
        // declaration is not rectifying, or a declaration column fitted to its width by CampoFixo.
        if (c.fixo) r += c.fixo;
        else if (c.numero == 6 && !retificadora) r += std::string(static_cast<size_t>(c.largura), '0');
        else r += CampoFixo(ctx.declaracaoCampo(c.coluna), c.largura);
    }
    return r;
}

bool Grava_R01(ContextoGravacao& ctx, ArquivoKVB& arq) { return arq.Grava_Registro_KVB(Monta_R01(ctx), "01"); }

}  // namespace velt
