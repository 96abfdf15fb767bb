/*
 * Support for the reliability tests: it builds a model folder, runs an operation on a copy to
 * learn the state after it, and checks what a failed or killed run left. A state is a map from
 * CNPJ to the retratoDeclaracao of each settled declaration, always read through a start-up on a
 * copy, so the folder itself stays untouched. confereAposReinicio scans the files first, then
 * starts the program and checks the database, and finally requires each company to match the
 * before or the after state as a whole.
 */
#include "apoio_fiabilidade.hpp"

#include "apoio_copia.hpp"
#include "backup/tabelas_copia.hpp"
#include "backup/verifica_copia.hpp"
#include "decfile/arquivo_declaracao.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace velt::teste {

// Fixture paths are resolved from the source tree given by VELT_FONTE_DIR.
fs::path arquivoCompleta() { return fs::path(VELT_FONTE_DIR) / "tests/core/import/arquivos/completa.txt"; }
fs::path arquivoGolden() { return fs::path(VELT_FONTE_DIR) / "tests/golden/me_seis_meses/entrada.txt"; }

void copiaPasta(const fs::path& origem, const fs::path& destino) {
    fs::copy(origem, destino, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

RetratoPorCnpj retratoPorCnpj(Programa& p) {
    RetratoPorCnpj r;
    // Settled means not in operation and not excluded; the vector keeps the query's row order.
    const auto todas = p.banco->consulta(
        "SELECT In_Declaracao, Nu_CNPJ FROM DECLARACAO WHERE In_Operacao = 0 AND In_Decla_Excluida = 0");
    for (std::size_t i = 0; i < todas.tamanho(); ++i)
        r[todas.texto(i, "Nu_CNPJ")].push_back(retratoDeclaracao(p, inteiroDe(todas.campo(i, "In_Declaracao"))));
    return r;
}

std::vector<std::string> arquivosParciais(const fs::path& pasta) {
    std::vector<std::string> r;
    if (!fs::exists(pasta / "VELT2008.mdb")) r.push_back("VELT2008.mdb ausente");
    for (const auto& e : fs::recursive_directory_iterator(pasta)) {
        if (!e.is_regular_file()) continue;
        std::string ext = e.path().extension().string();
        // Upper-casing makes .dec and .DEC match; declarations are always checked against exercise
        // year 2008.
        std::transform(ext.begin(), ext.end(), ext.begin(), ::toupper);
        if (ext == ".DEC" && !ValidaArquivoDeclaracao(e.path(), "2008"))
            r.push_back("declaração incompleta: " + e.path().filename().string());
        if (ext == ".DBK") {
            std::error_code ec;
            const auto bytes = LeArquivoCopia(e.path(), ec);
            // A copy that cannot be read counts as incomplete, just like one whose check fails.
            if (!bytes || !CopiaIntegra(*bytes)) r.push_back("cópia incompleta: " + e.path().filename().string());
        }
    }
    return r;
}

std::vector<std::string> confereAposReinicio(const PastaTemporaria& pasta, const RetratoPorCnpj& antes,
                                             const RetratoPorCnpj& depois) {
    // The files are checked before the start-up, so they describe what the interrupted run left.
    std::vector<std::string> falhas = arquivosParciais(pasta.caminho());
    InteracaoRoteirizada ui;
    std::unique_ptr<Programa> p;
    try {
        // If the start-up itself throws, the check stops there with that as the last fault.
        p = iniciaEm(pasta, ui);
    } catch (const std::exception& e) {
        falhas.push_back(std::string("início falhou: ") + e.what());
        return falhas;
    }
    Banco& b = *p->banco;
    auto integridade = b.prepara("PRAGMA integrity_check");
    integridade.executeStep();
    if (integridade.getColumn(0).getString() != "ok") falhas.push_back("integrity_check: " + integridade.getColumn(0).getString());
    if (!b.consulta("SELECT 1 FROM DECLARACAO WHERE In_Operacao <> 0 OR In_Decla_Excluida <> 0").vazio())
        falhas.push_back("declaração ainda em operação");
    // Each backup table must hold no row whose declaration is gone.
    for (const char* t : ListaTabelasBackup) {
        auto st = b.prepara(std::string("SELECT COUNT(*) FROM ") + t +
                            " WHERE In_Declaracao NOT IN (SELECT In_Declaracao FROM DECLARACAO)");
        st.executeStep();
        if (st.getColumn(0).getInt() != 0) falhas.push_back(std::string("linhas órfãs em ") + t);
    }
    const RetratoPorCnpj agora = retratoPorCnpj(*p);
    std::map<std::string, bool> cnpjs;
    // The union of CNPJs from all three states is taken; a company absent from one state compares
    // as an empty vector, so a vanished or new company is still judged.
    for (const auto* m : {&antes, &depois, &agora})
        for (const auto& [c, _] : *m) cnpjs[c] = true;
    for (const auto& par : cnpjs) {
        const std::string& cnpj = par.first;
        const auto obtem = [&](const RetratoPorCnpj& m) { auto i = m.find(cnpj); return i == m.end() ? std::vector<std::vector<std::string>>{} : i->second; };
        const auto a = obtem(agora);
        // A mix fails. For example, if before holds one declaration for a CNPJ and after holds
        // two, then now holding two that are neither set is a fault.
        if (a != obtem(antes) && a != obtem(depois))
            falhas.push_back("CNPJ " + cnpj + ": " + std::to_string(a.size()) +
                             " declaração(ões) que não são nem as de antes nem as de depois");
    }
    return falhas;
}

RetratoPorCnpj retratoDaPasta(const fs::path& origem) {
    PastaTemporaria copia(false);
    copiaPasta(origem, copia.caminho());
    InteracaoRoteirizada ui;
    auto p = iniciaEm(copia, ui);
    return retratoPorCnpj(*p);
}

// The braces close each Programa before its folder is read or copied. The operation runs on a
// reference copy, so the model folder keeps the state before for every later run.
std::unique_ptr<Modelo> preparaModelo(const Operacao& op) {
    auto m = std::make_unique<Modelo>();
    {
        InteracaoRoteirizada ui;
        auto p = iniciaEm(m->pasta, ui);
        op.prepara(*p, ui);
    }
    m->antes = retratoDaPasta(m->pasta.caminho());
    PastaTemporaria referencia(false);
    copiaPasta(m->pasta.caminho(), referencia.caminho());
    {
        InteracaoRoteirizada ui;
        auto p = iniciaEm(referencia, ui);
        op.executa(*p, ui);
    }
    m->depois = retratoDaPasta(referencia.caminho());
    // The uninterrupted run must leave no partial file.
    EXPECT_TRUE(arquivosParciais(referencia.caminho()).empty());
    return m;
}

}  // namespace velt::teste
