import { expect, test } from "vitest";
import { createDocumentHistory } from "./documentHistory.js";

test("back and forward keep each document's place; a new visit drops what lay ahead", () => {
  const history = createDocumentHistory();
  expect(history.peek(-1)).toBeNull();
  history.visit("a.md");
  history.remember(120);
  history.visit("b.md");
  history.remember(40);
  expect(history.peek(1)).toBeNull();
  expect(history.peek(-1)).toEqual({ path: "a.md", scrollTop: 120 });

  history.move(-1);
  expect(history.current()).toEqual({ path: "a.md", scrollTop: 120 });
  expect(history.peek(1)).toEqual({ path: "b.md", scrollTop: 40 });
  history.move(-1); // nothing before a.md
  expect(history.current().path).toBe("a.md");

  history.visit("c.md");
  expect(history.peek(1)).toBeNull();
  expect(history.peek(-1).path).toBe("a.md");
  expect(history.current()).toEqual({ path: "c.md", scrollTop: 0 });
});
