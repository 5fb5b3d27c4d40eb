// "Download report": standing's report as a text file, the very bytes the program wrote (line
// feeds as line ends), made in the page as a Blob and offered by a link to its blob: URL, which
// the browser saves; nothing leaves the page. The previous report's URL is let go.
export function offerDownload(link, bytes, fileName) {
    if (link.href.startsWith("blob:")) URL.revokeObjectURL(link.href);
    const blob = new Blob([new Uint8Array(bytes)], { type: "text/plain" });
    link.href = URL.createObjectURL(blob);
    const stem = fileName.replace(/\.[^.]*$/, "") || "savegame";
    link.download = `${stem}-standing.txt`;
    link.hidden = false;
}

export function withdrawDownload(link) {
    if (link.href.startsWith("blob:")) URL.revokeObjectURL(link.href);
    link.removeAttribute("href");
    link.hidden = true;
}
