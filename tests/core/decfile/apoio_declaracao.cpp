/*
 * Builds test declarations directly in the program's database and turns them into declaration
 * files in memory. A fresh AmbienteGravacao starts the program on its temporary folder.
 * insereDeclaracao and insereRepresentante add the rows, and preencheMaxima fills every form on
 * the declaration's list. gera then reloads the profile, form list and context to build the file.
 * Each later helper takes the declaration key that insereDeclaracao returns, and linhas splits the
 * built bytes into records for the assertions.
 */
#include "apoio_declaracao.hpp"
#include "construtor_declaracao.hpp"

#include "decfile/destino.hpp"
#include "decfile/lista_fichas_gravacao.hpp"
#include "decfile/formato_campo.hpp"
#include "decfile/registro_ficha.hpp"
#include "store/banco.hpp"
#include "base/texto.hpp"

#include <map>

namespace velt::teste {

// ui and pasta are declared before programa, so both exist when iniciaEm runs. limpa then drops
// whatever startup left in the scripted interaction, so each test sees only its own messages.
AmbienteGravacao::AmbienteGravacao() : programa(iniciaEm(pasta, ui)) { ui.limpa(); }

// Only the fields of DadosDeclaracao vary, and every other column gets a fixed literal. The result
// is the key the other helpers take as `decl`.
std::int64_t AmbienteGravacao::insereDeclaracao(const DadosDeclaracao& d) {
    return InsereDeclaracao(*programa->banco,
                            {{"Nu_CNPJ", d.cnpj},
                             {"In_SituacaoDeclaracao", d.situacao},
                             {"In_Evento", d.evento},
                             {"Da_Evento", d.dataEvento},
                             {"In_Retificadora", d.retificadora},
                             {"Nu_ReciboRetificadora", d.recibo},
                             {"In_FormaTributacao", "6"},
                             {"In_CriterioReceita", "0"},
                             {"In_AtivosExterior", d.ativosExterior},
                             {"In_Refis", d.refis},
                             {"In_PercentuaisMajorados", d.majorados},
                             {"In_ICMS", "1"},
                             {"In_ISS", "1"},
                             {"No_Nome_Empresarial", d.nome},
                             {"Co_Natureza_Juridica", "2062"},
                             {"Co_Atividade_Economica", "0000000"},
                             {"Co_Tipo_Logradouro", "01"},
                             {"No_Logradouro", "RUA DAS FLORES"},
                             {"Nu_Numero", "100"},
                             {"No_Complemento", "SALA 2"},
                             {"No_Bairro", "CENTRO"},
                             {"Co_UF_Logradouro", "SP"},
                             {"Co_Municipio", "7107"},
                             {"Nu_CEP_UF_Logradouro", "01001000"},
                             {"Nu_DDD_Logradouro", "0011"},
                             {"Nu_Telefone", "32223333"},
                             {"No_Email", "contato@exemplo.com.br"},
                             {"In_Importacao", "0"}});
}

// Links one representative row to `decl`. Only the declaration key and the CPF are bound; the
// names, phones and e-mail are fixed literals.
void AmbienteGravacao::insereRepresentante(std::int64_t decl, const std::string& cpf) {
    programa->banco->executa(
        "INSERT INTO REPRESENTANTE_RESPONSAVEL (In_Declaracao, No_Representante, Nu_CPF_Representante, "
        "Nu_DDD_Telefone_Representante, Nu_Telefone_Representante, No_Email_Representante, No_Responsavel, "
        "Nu_CPF_Responsavel) VALUES (?, 'JOSE DA SILVA', ?, '0011', '32224444', 'Jose@Exemplo.com.br', "
        "'MARIA SOUZA', '98765432100')",
        decl, cpf);
}

namespace {

// The widest value a field of this format code and width holds.
Valor valorMaximo(int codigo, int largura, int posicao) {
    // These codes get all nines with two decimals: width 14 gives (10^14 - 1) / 100 =
    // 999999999999.99. Code 16 keeps four decimals, so width 8 gives 9999.9999.
    switch (codigo) {
        case 10: case 11: case 12: case 13: case 15: case 17: case 32: {
            double v = 1;
            for (int i = 0; i < largura; ++i) v *= 10;
            return (v - 1) / 100;
        }
        case 16: {
            double v = 1;
            for (int i = 0; i < largura; ++i) v *= 10;
            return (v - 1) / 10000;
        }
        case 4: case 5: case 14: case 20: case 21: case 38:
            // A negative position marks form 09's yes/no column, which takes the integer 1.
            // Otherwise the field is `largura` nines, e.g. "99999" for width 5.
            return posicao < 0 ? Valor{int64_t{1}} : Valor{std::string(static_cast<size_t>(largura), '9')};
        case 39:
            return std::string("31122007");
        // Any other code is filled with `largura` letters A.
        default:
            return std::string(static_cast<size_t>(largura), 'A');
    }
}

}  // namespace

// First builds one value per table column from each form's dictionary plan, then writes them.
// DECLARACAO is updated in place, and every other table receives new rows.
void AmbienteGravacao::preencheMaxima(std::int64_t decl, int linhasLista) {
    Banco& b = *programa->banco;
    auto lista = fichas(decl);
    // Needs at least four forms, the fourth with a three-character code. For example, "04A" gives
    // "A", which adds form "80A" on table APURACAO_SIMPLES_04A.
    const std::string letra = lista[3].ficha.substr(2, 1);
    lista.push_back({"80" + letra, "APURACAO_SIMPLES_04" + letra});
    // values by table position, merged over the forms that share a table
    std::map<std::string, std::map<int, Valor>> porTabela;
    std::map<std::string, std::string> fichaDaTabela;  // In_Ficha of the grid forms' rows
    for (const auto& f : lista) {
        // Form 01 is skipped, so nothing from its plan is written.
        if (f.ficha == "01") continue;
        // emplace keeps the first form seen for a table, so later forms sharing that table do not
        // replace it. Their values still overwrite the same positions in porTabela.
        fichaDaTabela.emplace(f.tabela, f.ficha);
        const PlanoFicha plano = PreparaPlano(f.ficha, programa->dicionario->SQLDicFichasDicLinhas(f.ficha));
        // pos starts at the plan's first table column and advances only over fields with a nonzero
        // code. Fields past ultCpoTabela are counted but get no value.
        int pos = plano.priCpoTabela;
        for (const auto& c : plano.campos) {
            if (c.codigo == 0) continue;
            if (pos <= plano.ultCpoTabela) {
                // Form 09's field at position 5 is passed position -1, so valorMaximo returns 1
                // for it.
                const bool logica = f.ficha == "09" && pos == 5;
                porTabela[f.tabela][pos] = valorMaximo(c.codigo, c.largura, logica ? -1 : pos);
            }
            ++pos;
        }
    }
    // All updates and inserts are committed together at the end.
    SQLite::Transaction tr(b.db());
    for (const auto& [tabela, valores] : porTabela) {
        const auto& colunas = b.colunas(tabela);
        if (tabela == "DECLARACAO") {
            // Positions index the table's columns directly, so position 3 updates the fourth
            // column.
            for (const auto& [pos, v] : valores)
                b.executa("UPDATE DECLARACAO SET " + colunas[static_cast<size_t>(pos)].nome + " = ? WHERE In_Declaracao = ?",
                          v, decl);
            continue;
        }
        // These list tables get `linhasLista` rows, the monthly tables twelve, and every other
        // table one.
        const bool lista999 = tabela == "PJ_BENS_EXTERIOR" || tabela == "DIRIGENTES_SOCIOS_TITULAR" ||
                              tabela == "COMPENSACOES" || tabela == "EXIGIBILIDADE_SUSPENSA";
        const bool mensal = tabela.rfind("APURACAO_SIMPLES", 0) == 0 || tabela == "PJ_INFORMACOES_REFIS";
        const int linhas = lista999 ? linhasLista : mensal ? 12 : 1;
        std::string sql = "INSERT INTO " + tabela + " VALUES (";
        // One placeholder per column, so each row is bound in column order.
        for (size_t i = 0; i < colunas.size(); ++i) sql += i ? ", ?" : "?";
        SQLite::Statement st(b.db(), sql + ")");
        for (int n = 0; n < linhas; ++n) {
            // The prepared statement is reused for every row, so its state and previous bindings
            // are cleared first.
            st.reset();
            st.clearBindings();
            for (size_t i = 0; i < colunas.size(); ++i) {
                const std::string nome = Maiusculas(colunas[i].nome);
                Valor v;
                auto it = valores.find(static_cast<int>(i));
                // Key columns are matched by name before plan values, so a plan value at a key
                // column's position is ignored. IN_MES is the row number 1 to 12 in monthly
                // tables; otherwise it is two-digit text cycling by twelve, so n = 12 gives "01".
                // Columns matched by nothing keep a default Valor.
                if (nome == "IN_DECLARACAO") v = decl;
                else if (nome == "IN_MES") v = mensal ? Valor{int64_t{n + 1}} : Valor{std::string(n % 12 < 9 ? "0" : "") + std::to_string(n % 12 + 1)};
                else if (nome == "IN_COLUNA") v = int64_t{1};
                else if (nome == "IN_FICHA" && mensal) v = fichaDaTabela[tabela];
                else if (nome == "IN_TRIMESTRE") v = int64_t{0};
                else if (nome == "IN_SEQ_REG") v = Valor{};
                else if (it != valores.end()) v = it->second;
                // Bind slots are 1-based, so column i goes to slot i + 1.
                Banco::liga(st, static_cast<int>(i) + 1, v);
            }
            st.exec();
        }
    }
    tr.commit();
}

// Loads the stored profile of `decl` and asks the dictionary for the forms that profile writes.
std::vector<FichaGravacao> AmbienteGravacao::fichas(std::int64_t decl) {
    PerfilDeclaracao perfil;
    CarregaPerfil(perfil, *programa->banco, decl);
    return ListaFichasGravacao(perfil, *programa->dicionario);
}

// A given form list wins; without one, the profile's list from `fichas` is used.
std::optional<ArquivoGerado> AmbienteGravacao::gera(std::int64_t decl, std::optional<std::vector<FichaGravacao>> f) {
    ContextoGravacao ctx(*programa->banco, *programa->dicionario, ui);
    ctx.declaracao = decl;
    ctx.AnoCalendario = programa->AnoCalendario;
    ctx.AnoExercicio = programa->AnoExercicio;
    ctx.fichas = f ? *f : fichas(decl);
    // If the context fails to load, the result is empty and no file name is built.
    if (!CarregaContextoGravacao(ctx)) return std::nullopt;
    const std::string nome =
        NomeArquivoDeclaracao(*programa->banco, ctx.perfil, programa->AnoCalendario, programa->AnoExercicio);
    return GeraArquivoDeclaracao(ctx, nome);
}

// Splits on CRLF only. "A\r\nB\r\n" gives {"A", "B"} with no trailing empty entry, a last line
// without CRLF is kept, and a lone \n stays inside its line.
std::vector<std::string> AmbienteGravacao::linhas(const std::string& bytes) {
    std::vector<std::string> r;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t f = bytes.find("\r\n", i);
        if (f == std::string::npos) f = bytes.size();
        r.push_back(bytes.substr(i, f - i));
        // When no CRLF was found, f is the size, so i jumps two past the end and the loop stops.
        i = f + 2;
    }
    return r;
}

}  // namespace velt::teste
