#include "apoio_fuzz.hpp"

#include "import/leitura.hpp"
#include "import/relatorio_erros.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace velt::fuzz {

void falha(const std::string& motivo) {
    std::fprintf(stderr, "FALHA: %s\n", motivo.c_str());
    std::abort();
}

fs::path gravaEntrada(const std::uint8_t* dados, std::size_t n, const std::string& nome) {
    static teste::PastaTemporaria rascunho(false);
    const fs::path arquivo = rascunho.caminho() / nome;
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(dados), static_cast<std::streamsize>(n));
    return arquivo;
}

namespace {

// Copies every page of database `de` over `para` (whole-database copy, one transaction).
void copiaBanco(sqlite3* de, sqlite3* para) {
    sqlite3_backup* c = sqlite3_backup_init(para, "main", de, "main");
    if (!c) falha(std::string("cópia do banco: ") + sqlite3_errmsg(para));
    const int passo = sqlite3_backup_step(c, -1);
    const int fim = sqlite3_backup_finish(c);
    if (passo != SQLITE_DONE || fim != SQLITE_OK) falha(std::string("cópia do banco: ") + sqlite3_errmsg(para));
}

int versaoEsquema(Banco& b) {
    auto st = b.prepara("PRAGMA schema_version");
    return st.executeStep() ? st.getColumn(0).getInt() : -1;
}

}  // namespace

bool ProgramaFuzz::alterado() {
    Banco& b = *p->banco;
    return sqlite3_total_changes64(b.db().getHandle()) != mudancas || versaoEsquema(b) != esquema;
}

void ProgramaFuzz::restaura() {
    Banco& b = *p->banco;
    copiaBanco(retrato.get(), b.db().getHandle());
    mudancas = sqlite3_total_changes64(b.db().getHandle());
    esquema = versaoEsquema(b);
}

void ProgramaFuzz::confereELimpa() {
    Banco& b = *p->banco;
    if (!b.consulta("SELECT 1 FROM DECLARACAO WHERE In_Operacao <> 0 OR In_Decla_Excluida <> 0").vazio())
        falha("declaração em operação depois do fim da operação");
    // prepared once: compiling the check costs more than running it
    if (!integridade) integridade = std::make_unique<SQLite::Statement>(b.db(), "PRAGMA quick_check");
    integridade->reset();
    const bool integro = integridade->executeStep() && integridade->getColumn(0).getString() == "ok";
    integridade->reset();
    if (!integro) falha("banco corrompido");
    if (alterado()) restaura();
    if (p->DeclaracaoAberta.In_Declaracao != 0 && p->DeclaracaoAberta.In_Declaracao != base)
        LimpaPerfil(p->DeclaracaoAberta);
    p->declaracoesLiquidadas = b.ContaDeclaracoes();
    ui.limpa();
}

ProgramaFuzz& programa() {
    static ProgramaFuzz* f = [] {
        auto* novo = new ProgramaFuzz;
        novo->p = teste::iniciaEm(novo->pasta, novo->ui);
        Banco& b = *novo->p->banco;
        // a scratch database: durability only costs executions here
        b.db().exec("PRAGMA synchronous = OFF");
        b.db().exec("PRAGMA journal_mode = MEMORY");
        novo->ui.respostaPadrao(Resposta::Sim);
        const auto r = LerDisquete(*novo->p, novo->ui, fs::path(VELT_FUZZ_CORPUS) / "importacao" / "completa.txt");
        LimpaErrosImportacao(b);
        novo->ui.limpa();
        if (!r.importada) falha("a declaração base não foi importada");
        novo->base = r.chave;
        sqlite3* memoria = nullptr;
        if (sqlite3_open(":memory:", &memoria) != SQLITE_OK) falha("banco em memória");
        novo->retrato.reset(memoria);
        copiaBanco(b.db().getHandle(), memoria);
        novo->restaura();
        return novo;
    }();
    return *f;
}

}  // namespace velt::fuzz
