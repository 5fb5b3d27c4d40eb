// Put before the programs built for node (--pre-js). Node's real files reach the module through
// its NODERAWFS file system, which differs from POSIX in two ways that the programs see:
// - every file it opens can be positioned in: a seek on a pipe, a FIFO or a socket "succeeds" and
//   the reads after it fail, where on POSIX the seek fails (ESPIPE) and standing reports a
//   savegame that cannot be positioned in;
// - the standard input, output and error are terminals whatever they are, so standing would
//   write a name's control bytes in caret notation into a file or a pipe.
// These wrappers make both as on POSIX: a stream on a FIFO or a socket, and a standard stream,
// cannot be positioned in; a standard stream is a terminal when node's is.
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    var nodeFs = require("fs");
    var nodeTty = require("tty");
    var kSpipe = 70; // ESPIPE in the module's C library (WASI numbering)
    // The standard streams are made when the runtime starts, after this.
    addOnInit(function () {
        for (var fd = 0; fd <= 2; ++fd) {
            if (FS.streams[fd]) FS.streams[fd].tty = nodeTty.isatty(fd);
        }
    });
    var open = FS.open;
    var llseek = FS.llseek;
    FS.open = function () {
        var stream = open.apply(this, arguments);
        if (typeof stream.nfd === "number") {
            var info = nodeFs.fstatSync(stream.nfd);
            if (info.isFIFO() || info.isSocket()) stream.seekable = false;
        }
        return stream;
    };
    FS.llseek = function (stream) {
        if (!stream.seekable) throw new FS.ErrnoError(kSpipe);
        return llseek.apply(this, arguments);
    };
});
