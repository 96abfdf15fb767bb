/*
 * Opens the previous year's database on demand and copies a company's registration,
 * representatives and assets abroad from it into the current database. Each Procura call opens the
 * database if needed, picks the company's latest declaration there, runs its query and keeps the
 * rows in a member. An empty result closes the database again. The matching Copia call writes
 * those rows into the new declaration and then drops them, so without a successful Procura,
 * CopiaCadastroAnterior writes nothing and CopiaBensAnterior inserts no rows. FechaBaseAnterior
 * closes the database and drops any kept rows when given the folder text that Procura returned.
 */
#include "lifecycle/cadastro_anterior.hpp"

#include "lifecycle/criacao.hpp"
#include "store/workspace.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/texto.hpp"

#include <cstdlib>

namespace fs = std::filesystem;

namespace velt {

namespace {

// The company's latest declaration there (CNPJ, key): its registration with the
// representatives row, and its assets abroad.
const char* const kConsultaCadastro =
    "SELECT DECLARACAO.*, REPRESENTANTE_RESPONSAVEL.* FROM DECLARACAO INNER JOIN REPRESENTANTE_RESPONSAVEL ON "
    "DECLARACAO.In_Declaracao = REPRESENTANTE_RESPONSAVEL.In_Declaracao WHERE DECLARACAO.Nu_CNPJ = ? AND "
    "DECLARACAO.In_Declaracao = ?";
const char* const kConsultaBens =
    "SELECT PJ_BENS_EXTERIOR.* FROM DECLARACAO INNER JOIN PJ_BENS_EXTERIOR ON DECLARACAO.In_Declaracao = "
    "PJ_BENS_EXTERIOR.In_Declaracao WHERE DECLARACAO.Nu_CNPJ = ? AND DECLARACAO.In_Declaracao = ? "
    "ORDER BY PJ_BENS_EXTERIOR.Nu_Ordem, PJ_BENS_EXTERIOR.In_seq_Reg";

// The representatives row's columns, copied by name from the joined registration result.
const std::vector<std::string>& colunasRepresentante() {
    static const std::vector<std::string> c{
        "No_Representante", "Nu_CPF_Representante", "Nu_DDD_Telefone_Representante", "Nu_Telefone_Representante",
        "Nu_Ramal_Representante", "Nu_DDD_Fax_Representante", "Nu_Fax_Representante", "No_Email_Representante",
        "No_Responsavel", "Nu_CPF_Responsavel", "Nu_CRC_Responsavel", "Co_UF_CRC_Responsavel",
        "Nu_DDD_Telefone_Responsavel", "Nu_Telefone_Responsavel", "Nu_Ramal_Responsavel", "Nu_DDD_Fax_Responsavel",
        "Nu_Fax_Responsavel", "No_Email_Responsavel"};
    return c;
}

// UPDATE of the named columns of one row, values taken from `origem` (null as empty).
void atualiza(Banco& b, const std::string& tabela, const std::vector<std::string>& cols, const Registros& origem,
              std::int64_t chave, const std::string& fixa = {}, const std::string& valorFixo = {}) {
    // The SET text and its values are built in one pass so their order always agrees.
    std::string sets;
    std::vector<Valor> vals;
    for (const auto& c : cols) {
        sets += (sets.empty() ? "" : ", ") + c + " = ?";
        // The column named `fixa` gets `valorFixo` instead of last year's value;
        // CopiaCadastroAnterior uses this to set the economic activity code to "0000000". Every
        // value is taken as text.
        vals.emplace_back(c == fixa ? valorFixo : origem.texto(0, c));
    }
    auto st = b.prepara("UPDATE " + b.identificador(tabela) + " SET " + sets + " WHERE In_Declaracao = ?");
    int i = 1;
    for (const auto& v : vals) Banco::liga(st, i++, v);
    st.bind(i, chave);
    st.exec();
}
}  // namespace

fs::path PastaAnoAnterior(const Programa& p) {
    // A non-empty setting wins; an unset or empty one falls back to the folder beside the
    // program's folder.
    if (const char* e = std::getenv("VELT2007_PASTA"); e && *e) return fs::path(e);
    return p.CaminhoPrograma.parent_path() / "VELT2007";
}

// The default folder is resolved once, here, so later changes to the setting do not affect this
// object.
BaseAnterior::BaseAnterior(Programa& p, fs::path pasta) : p_(p), pasta_(pasta.empty() ? PastaAnoAnterior(p) : pasta) {}
BaseAnterior::~BaseAnterior() = default;

std::string BaseAnterior::textoPasta() const { return RetiraBarra(pasta_.string()); }

bool BaseAnterior::abre() {
    // When already open, no new workspace or connection is made.
    if (base_) return true;
    std::error_code ec;
    const fs::path mdb = pasta_ / "VELT2007.mdb";
    // An error reported by either test also counts as not found.
    if (!fs::exists(mdb, ec) || fs::is_directory(mdb, ec) || ec) return false;
    // A missing workgroup file ends the program, as for this year's database.
    if (CriaWorkspace(pasta_, "VELT2007.mdw", p_.credenciais, p_.mensagens->interacao()) != 0) return false;
    try {
        // A database that fails to open leaves base_ null, so the next look-up tries again.
        base_ = std::make_unique<Banco>(mdb.string());
    } catch (const std::exception&) {
        base_.reset();
        return false;
    }
    return true;
}

std::int64_t BaseAnterior::chaveAnterior(const std::string& cnpj) {
    // The first row is taken as the latest declaration: highest situation first, then the highest
    // rectifying flag. The result is 0 when the CNPJ has none.
    auto r = base_->consulta(
        "SELECT In_Declaracao FROM DECLARACAO WHERE Nu_CNPJ = ? ORDER BY In_SituacaoDeclaracao DESC, "
        "In_Retificadora DESC",
        cnpj);
    return r.vazio() ? 0 : inteiroDe(r.linhas[0][0]);
}

std::string BaseAnterior::procura(const std::string& cnpj, const char* consulta, Registros& destino) {
    if (!abre()) return {};
    // A database of another layout has nothing to offer: the user goes on without it.
    try {
        // The query binds the CNPJ and the key of that latest declaration; with key 0, no
        // declaration key matches.
        destino = base_->consulta(consulta, cnpj, chaveAnterior(cnpj));
    } catch (const std::exception&) {
        destino = {};
    }
    // An empty result closes the database, including one caused by a failed query, so aberta()
    // becomes false.
    if (destino.vazio()) {
        base_.reset();
        return {};
    }
    return textoPasta();
}

std::string BaseAnterior::ProcuraCadastroAnterior(const std::string& cnpj) {
    return procura(cnpj, kConsultaCadastro, cadastro_);
}

void BaseAnterior::CopiaCadastroAnterior(PerfilDeclaracao& nova) {
    // When nothing was found, or the rows were already copied, nothing is written.
    if (cadastro_.vazio()) return;
    Banco& b = *p_.banco;
    const std::int64_t chave = nova.In_Declaracao;
    atualiza(b, "DECLARACAO", ColunasCadastro(), cadastro_, chave, "Co_Atividade_Economica", "0000000");
    atualiza(b, "REPRESENTANTE_RESPONSAVEL", colunasRepresentante(), cadastro_, chave);
    // The values are read back from this year's database after the updates, so the profile gets
    // the copied values, with the state code upper-cased.
    auto linha = b.consulta(
        "SELECT No_Nome_Empresarial, Co_Natureza_Juridica, Co_UF_Logradouro FROM DECLARACAO WHERE In_Declaracao = ?",
        chave);
    if (!linha.vazio()) {
        nova.No_Nome_Empresarial = linha.texto(0, "No_Nome_Empresarial");
        nova.Co_Natureza_Juridica = linha.texto(0, "Co_Natureza_Juridica");
        nova.Co_UF_Logradouro = Maiusculas(linha.texto(0, "Co_UF_Logradouro"));
    }
    // Clearing the rows makes a second call write nothing.
    cadastro_ = {};
}

std::string BaseAnterior::ProcuraBensAnterior(const std::string& cnpj) {
    return procura(cnpj, kConsultaBens, bens_);
}

void BaseAnterior::CopiaBensAnterior(std::int64_t nova) {
    Banco& b = *p_.banco;
    // Same columns by name (the row id and the key excepted): a copy by position
    // would move the country's name into its code.
    std::vector<Coluna> cols;
    // Only columns found both in this year's table and in last year's result are copied.
    for (const auto& c : b.colunas("PJ_BENS_EXTERIOR"))
        if (c.nome != "In_seq_Reg" && c.nome != "In_Declaracao" && bens_.indice(c.nome) >= 0) cols.push_back(c);
    std::string nomes = "In_Declaracao", marcas = "?";
    for (const auto& c : cols) {
        nomes += ", " + c.nome;
        marcas += ", ?";
    }
    for (size_t i = 0; i < bens_.tamanho(); ++i) {
        // A fresh statement is prepared for each asset row.
        auto st = b.prepara("INSERT INTO PJ_BENS_EXTERIOR (" + nomes + ") VALUES (" + marcas + ")");
        st.bind(1, nova);
        int k = 2;
        for (const auto& c : cols) {
            // Last year's year-end value is this year's previous-year value; this year's stays empty.
            // Last year's database may be of an earlier build, its amounts REAL.
            const Valor& v = bens_.campo(i, c.nome == "Va_AnoAnterior" ? "Va_AnoCalendario" : c.nome);
            // Binding with no value stores NULL.
            if (c.nome == "Va_AnoCalendario") st.bind(k++);
            else if (ehMontante(c.tipo) && !ehNulo(v)) Banco::liga(st, k++, MontanteDe(v));
            else Banco::liga(st, k++, v);
        }
        st.exec();
    }
    bens_ = {};
}

void BaseAnterior::FechaBaseAnterior(const std::string& texto) {
    // Empty text never matches, so passing the "" of a failed look-up cannot close the database.
    if (!texto.empty() && texto == textoPasta()) {
        base_.reset();
        cadastro_ = {};
        bens_ = {};
    }
}

}  // namespace velt
