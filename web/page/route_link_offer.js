// "Link to this route", offered once a run has finished well: it copies the address of the
// page that types the run's four answers (read off the terminal, as the program read them)
// into a fresh run. Where the clipboard is not to be had, the address is shown to copy by hand.
import { answersOnScreen, routeLink, terminalLines } from "./route_link.js";

export function offerRouteLink() {
    const button = document.getElementById("route-link");
    const note = document.getElementById("route-link-note");
    let link = null;

    button.addEventListener("click", async () => {
        if (!link) return;
        try {
            await navigator.clipboard.writeText(link);
            note.textContent = `Link copied: ${link}`;
        } catch {
            note.textContent = `Copy this link: ${link}`;
        }
    });
    return {
        offer(terminal) {
            const answers = terminal ? answersOnScreen(terminalLines(terminal)) : null;
            if (!answers) return;
            link = routeLink(location.href, answers);
            button.hidden = false;
        },
        withdraw() {
            link = null;
            button.hidden = true;
            note.textContent = "";
        },
    };
}
