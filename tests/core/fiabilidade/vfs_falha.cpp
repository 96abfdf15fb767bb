/*
 * Makes SQLite's default VFS fail a chosen write, so tests can check how the code copes with I/O
 * errors and a full disk. The constructor fills a forwarding method table and registers the
 * wrapper as the default VFS. abre opens each real file through the previous default and points
 * the wrapper at that table. escreve counts writes across every open file and refuses the armed
 * one; arma resets that state. All state is file-global, so only one VfsFalha may exist at a time.
 */
#include "vfs_falha.hpp"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace velt::teste {

namespace {

// base is null exactly when no VfsFalha exists; the constructor relies on this to refuse a second
// instance.
sqlite3_vfs* base = nullptr;
sqlite3_vfs vfs{};
int alvo = 0, contagem = 0;
bool recusou = false, persistente = true;
int codigoErro = SQLITE_IOERR_WRITE;

// pub must stay the first member so the sqlite3_file* that SQLite passes in can be cast to
// Arquivo*. SQLite allocates szOsFile = sizeof(Arquivo) bytes per file.
struct Arquivo {
    sqlite3_file pub;
    sqlite3_file* real;
};
sqlite3_io_methods metodos{};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<Arquivo*>(f)->real; }

// One counter covers the database and its journal alike. Example with arma(3, DiscoCheio): writes
// 1 and 2 pass and write 3 returns SQLITE_FULL. From write 4 on, a write passes only if pos + n
// stays within the current file size, that is, an in-place overwrite.
int escreve(sqlite3_file* f, const void* dados, int n, sqlite3_int64 pos) {
    ++contagem;
    if (alvo > 0 && contagem == alvo) {
        recusou = true;
        return codigoErro;
    }
    if (alvo > 0 && persistente && contagem > alvo) {  // a full disk: only growing a file fails
        sqlite3_int64 tamanhoAtual = 0;
        if (real(f)->pMethods->xFileSize(real(f), &tamanhoAtual) != SQLITE_OK || pos + n > tamanhoAtual) {
            recusou = true;
            return codigoErro;
        }
    }
    return real(f)->pMethods->xWrite(real(f), dados, n, pos);
}
// Frees the block that abre allocated with sqlite3_malloc, after closing it through the previous
// VFS when that VFS left methods on it.
int fecha(sqlite3_file* f) {
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    sqlite3_free(real(f));
    return rc;
}
int le(sqlite3_file* f, void* d, int n, sqlite3_int64 p) { return real(f)->pMethods->xRead(real(f), d, n, p); }
int trunca(sqlite3_file* f, sqlite3_int64 t) { return real(f)->pMethods->xTruncate(real(f), t); }
int sincroniza(sqlite3_file* f, int fl) { return real(f)->pMethods->xSync(real(f), fl); }
int tamanho(sqlite3_file* f, sqlite3_int64* t) { return real(f)->pMethods->xFileSize(real(f), t); }
int trava(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int destrava(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int reservada(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int controle(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int setor(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int caracteristicas(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// On failure pub.pMethods is set to null, which tells SQLite not to call xClose on this file; the
// real block is freed here instead.
int abre(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* f, int flags, int* saida) {
    auto* a = reinterpret_cast<Arquivo*>(f);
    a->real = static_cast<sqlite3_file*>(sqlite3_malloc(base->szOsFile));
    if (!a->real) return SQLITE_NOMEM;
    std::memset(a->real, 0, static_cast<size_t>(base->szOsFile));
    const int rc = base->xOpen(base, nome, a->real, flags, saida);
    if (rc != SQLITE_OK) {
        sqlite3_free(a->real);
        a->pub.pMethods = nullptr;
        return rc;
    }
    a->pub.pMethods = &metodos;
    return SQLITE_OK;
}
int apaga(sqlite3_vfs*, const char* n, int s) { return base->xDelete(base, n, s); }
int acessa(sqlite3_vfs*, const char* n, int f, int* r) { return base->xAccess(base, n, f, r); }
int caminho(sqlite3_vfs*, const char* n, int t, char* s) { return base->xFullPathname(base, n, t, s); }
int aleatorio(sqlite3_vfs*, int n, char* s) { return base->xRandomness(base, n, s); }
int dorme(sqlite3_vfs*, int u) { return base->xSleep(base, u); }
int agora(sqlite3_vfs*, double* t) { return base->xCurrentTime(base, t); }
int ultimoErro(sqlite3_vfs*, int n, char* s) { return base->xGetLastError(base, n, s); }
int agora64(sqlite3_vfs*, sqlite3_int64* t) { return base->xCurrentTimeInt64(base, t); }

}  // namespace

VfsFalha::VfsFalha() {
    if (base) throw std::logic_error("VfsFalha já registrado");
    base = sqlite3_vfs_find(nullptr);
    metodos = {};
    // Version 1 leaves out the shared-memory methods.
    metodos.iVersion = 1;
    metodos.xClose = fecha;
    metodos.xRead = le;
    metodos.xWrite = escreve;
    metodos.xTruncate = trunca;
    metodos.xSync = sincroniza;
    metodos.xFileSize = tamanho;
    metodos.xLock = trava;
    metodos.xUnlock = destrava;
    metodos.xCheckReservedLock = reservada;
    metodos.xFileControl = controle;
    metodos.xSectorSize = setor;
    metodos.xDeviceCharacteristics = caracteristicas;
    vfs = {};
    vfs.iVersion = 2;
    vfs.szOsFile = sizeof(Arquivo);
    vfs.mxPathname = base->mxPathname;
    vfs.zName = "velt-falha";
    vfs.xOpen = abre;
    vfs.xDelete = apaga;
    vfs.xAccess = acessa;
    vfs.xFullPathname = caminho;
    vfs.xRandomness = aleatorio;
    vfs.xSleep = dorme;
    vfs.xCurrentTime = agora;
    vfs.xGetLastError = ultimoErro;
    vfs.xCurrentTimeInt64 = agora64;
    // With makeDflt set to 1, connections opened without naming a VFS go through this one. arma(0)
    // starts with counting only.
    sqlite3_vfs_register(&vfs, 1);
    arma(0);
}

// Makes the saved VFS the default again and clears base, so a new VfsFalha can be built.
VfsFalha::~VfsFalha() {
    sqlite3_vfs_unregister(&vfs);
    sqlite3_vfs_register(base, 1);
    base = nullptr;
}

// Io fails just the n-th write with SQLITE_IOERR_WRITE. DiscoCheio returns SQLITE_FULL and keeps
// refusing every later write that grows a file.
void VfsFalha::arma(int n, Erro erro) {
    alvo = n;
    contagem = 0;
    recusou = false;
    codigoErro = erro == Erro::Io ? SQLITE_IOERR_WRITE : SQLITE_FULL;
    persistente = erro == Erro::DiscoCheio;
}

int VfsFalha::escritas() const { return contagem; }
bool VfsFalha::falhou() const { return recusou; }

}  // namespace velt::teste
